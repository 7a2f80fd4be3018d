// The status lozenge and picker.
import { actions } from '../../core/actions';
import { statuses, statusLabels } from '../../core/constants';
import type { Task, TaskStatus } from '../../core/document';
import { stopPropagation } from './stop';

/** Read-only status label in the status colours. */
export function StatusLozenge({ status, caret = false }: { status: TaskStatus; caret?: boolean }) {
  return (
    <span class={`lozenge lozenge-${status}${caret ? ' with-caret' : ''}`}>{statusLabels[status] ?? status}</span>
  );
}

/** The lozenge with a transparent drop-down laid over it; a choice is one undoable status change. */
export function StatusPicker({ task }: { task: Task }) {
  return (
    <label class="picker" title="Changer le statut" onClick={stopPropagation}>
      <StatusLozenge status={task.status} caret />
      <select
        aria-label="Statut"
        value={task.status}
        onChange={(e) => actions.setStatus(task.id, e.currentTarget.value as TaskStatus)}
      >
        {statuses.map((s) => <option key={s.id} value={s.id}>{s.label}</option>)}
      </select>
    </label>
  );
}
