import type { ViewInputs } from './view-inputs';
// Placeholder: replaced by the real component.
export function TimelineView(_props: ViewInputs) {
  return null;
}
