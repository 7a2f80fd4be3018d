// The sub-tasks listed in the task form before the task exists: added with Enter, removed one by one.
import { Icon, TypeIcon } from '../../widgets';

export interface PendingSubtasksProps {
  pending: string[];
  onChange: (titles: string[]) => void;
  entry: string;
  onEntry: (text: string) => void;
}

export function PendingSubtasks({ pending, onChange, entry, onEntry }: PendingSubtasksProps) {
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key !== 'Enter') return;
    e.preventDefault(); // Enter here adds to the list and never submits the form
    const title = entry.trim();
    if (title) onChange([...pending, title]);
    onEntry('');
  };
  return (
    <div class="field">
      <span>Sous-tâches</span>
      {pending.length > 0 && (
        <ul class="pending-subtasks">
          {pending.map((title, i) => (
            <li key={i}>
              <TypeIcon sub size={14} /> {title}
              <button
                type="button"
                class="icon-btn small"
                title="Retirer"
                onClick={() => onChange(pending.filter((_, j) => j !== i))}
              >
                <Icon.cross size={12} />
              </button>
            </li>
          ))}
        </ul>
      )}
      <input
        class="input"
        placeholder="Ajouter une sous-tâche (Entrée pour l'ajouter à la liste)"
        value={entry}
        onInput={(e) => onEntry(e.currentTarget.value)}
        onKeyDown={onKeyDown}
      />
    </div>
  );
}
