import type { Task } from '../core/document';
// Placeholder: replaced by the real component.
export function DetailsPanel(_props: { task: Task; onClose: () => void; onSelect: (taskId: string) => void; onOpenSessions: (taskId: string) => void }) {
  return null;
}
