// The importance badge and picker.
import { actions } from '../../core/actions';
import { importanceLabels, importanceLevels } from '../../core/constants';
import type { Task } from '../../core/document';
import { stopPropagation } from './stop';

/** The importance number in its level's colour. */
export function ImportanceBadge({ value }: { value: number }) {
  return (
    <span class={`imp imp-${value}`} title={`Importance : ${importanceLabels[value] ?? value}`}>{value}</span>
  );
}

/** The badge with a transparent drop-down laid over it, levels from 5 down to 1. */
export function ImportancePicker({ task }: { task: Task }) {
  return (
    <label class="picker" title="Changer l'importance" onClick={stopPropagation}>
      <ImportanceBadge value={task.importance} />
      <select
        aria-label="Importance"
        value={String(task.importance)}
        onChange={(e) => actions.updateTask(task.id, { importance: Number(e.currentTarget.value) })}
      >
        {importanceLevels.map((l) => <option key={l.value} value={String(l.value)}>{`${l.value} — ${l.label}`}</option>)}
      </select>
    </label>
  );
}
