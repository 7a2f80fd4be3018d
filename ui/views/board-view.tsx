import type { ViewInputs } from './view-inputs';
// Placeholder: replaced by the real component.
export function BoardView(_props: ViewInputs) {
  return null;
}
