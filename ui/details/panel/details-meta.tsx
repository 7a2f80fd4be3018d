// Identity and timestamps of the task at the foot of the details panel.
import type { Task } from '../../core/document/document';
import { formatDateTime } from '../../core/dates';

export function DetailsMeta({ task }: { task: Task }) {
  return (
    <div class="details-meta">
      <div>
        ID : <b class="details-id">{task.id}</b>
      </div>
      <div>Créée le {formatDateTime(task.createdAt)}</div>
      <div>Mise à jour le {formatDateTime(task.updatedAt)}</div>
      {task.archived && <div>Tâche archivée</div>}
    </div>
  );
}
