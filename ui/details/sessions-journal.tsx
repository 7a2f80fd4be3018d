
// Placeholder: replaced by the real component.
export function SessionsJournal(_props: { historyId: string | null; onHistory: (taskId: string | null) => void; onOpenTask: (taskId: string) => void }) {
  return null;
}
