import type { Group } from '../core/document';
// Placeholder: replaced by the real component.
export function GroupEditor(_props: { group: Group | null; onClose: () => void }) {
  return null;
}
