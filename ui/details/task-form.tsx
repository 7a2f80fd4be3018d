
// Placeholder: replaced by the real component.
export function TaskForm(_props: { defaultGroupId: string | null; onClose: () => void; onCreated: (taskId: string) => void }) {
  return null;
}
