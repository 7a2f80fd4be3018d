// The journal's toolbar: search, tasks in progress, new session.
import type { Task } from '../../core/document/document';
import { Icon } from '../../widgets';
import { InProgressPicker } from './in-progress-picker';

interface Props {
  search: string;
  onSearch: (text: string) => void;
  tasks: Task[];
  byId: Map<string, Task>;
  onHistory: (taskId: string) => void;
  canCreate: boolean;
  onCreate: () => void;
}

// Search box, the tasks in progress and "Nouvelle session".
export function JournalToolbar({ search, onSearch, tasks, byId, onHistory, canCreate, onCreate }: Props) {
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    onSearch('');
    (event.currentTarget as HTMLInputElement).blur();
  };
  return (
    <div class="sessions-toolbar">
      <div class="search sessions-search">
        <Icon.search />
        <input
          placeholder="Rechercher une réalisation (points, nom ou description de tâche)"
          value={search}
          onInput={(e) => onSearch(e.currentTarget.value)}
          onKeyDown={onKeyDown}
        />
        {search && (
          <button type="button" class="icon-btn small" title="Effacer" onClick={() => onSearch('')}>
            <Icon.cross size={12} />
          </button>
        )}
      </div>
      <InProgressPicker tasks={tasks} byId={byId} onPick={onHistory} />
      <button type="button" class="btn btn-primary" disabled={!canCreate} onClick={onCreate}>
        <Icon.plus /> Nouvelle session
      </button>
    </div>
  );
}
