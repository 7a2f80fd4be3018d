// The "Détails" box of the details panel: parent, status, group, importance and the two dates.
import type { Group, Task } from '../../core/document';
import { actions } from '../../core/actions';
import { importanceLevels } from '../../core/constants';
import { reportError } from '../../core/feedback';
import { ImportanceBadge, StatusPicker } from '../../views/widgets';
import type { ParentCandidate } from '../../core/parent-candidates';
import { ParentSelect } from './parent-select';
import { DATE_ORDER_ERROR, datesInConflict, yearBeingTyped } from './panel-texts';

export interface DetailsBoxProps {
  task: Task;
  parent: Task | undefined; // the stored parent, when it exists
  candidates: ParentCandidate[];
  groups: Group[];
  dateError: boolean;
  onDateError: (shown: boolean) => void;
}

type DateField = 'startDate' | 'endDate';

export function DetailsBox({ task, parent, candidates, groups, dateError, onDateError }: DetailsBoxProps) {
  const move = (e: Event) => {
    const select = e.currentTarget as HTMLSelectElement;
    const refusal = actions.moveTask(task.id, select.value || null);
    if (refusal) {
      reportError(refusal);
      select.value = task.parentId ?? ''; // nothing moved: show the current parent again
    }
  };

  const changeDate = (field: DateField) => (e: Event) => {
    const input = e.currentTarget as HTMLInputElement;
    const value = input.value || null;
    if (yearBeingTyped(value)) return;
    const start = field === 'startDate' ? value : task.startDate;
    const end = field === 'endDate' ? value : task.endDate;
    if (datesInConflict(start, end)) {
      onDateError(true);
      input.value = task[field] ?? ''; // refused: the stored day comes back
      return;
    }
    onDateError(false);
    actions.updateTask(task.id, { [field]: value });
  };
  // Leaving a field whose year was left half-typed shows the stored day again.
  const settleDate = (field: DateField) => (e: Event) => {
    const input = e.currentTarget as HTMLInputElement;
    if (input.value !== (task[field] ?? '')) input.value = task[field] ?? '';
  };

  return (
    <div class="details-box">
      <div class="details-box-title">Détails</div>
      <dl class="details-fields">
        <dt>Tâche parente</dt>
        <dd>
          <ParentSelect task={task} parent={parent} candidates={candidates} onChange={move} />
        </dd>
        <dt>Statut</dt>
        <dd class="with-icon status-cell">
          <StatusPicker task={task} />
        </dd>
        <dt>Groupe</dt>
        <dd>
          <select class="inline-select" value={task.groupId ?? ''} onChange={(e) => actions.updateTask(task.id, { groupId: e.currentTarget.value || null })}>
            <option value="">Aucun groupe</option>
            {groups.map((g) => (
              <option key={g.id} value={g.id}>{g.name}</option>
            ))}
          </select>
        </dd>
        <dt>Importance</dt>
        <dd class="with-icon">
          <ImportanceBadge value={task.importance} />
          <select class="inline-select" value={String(task.importance)} onChange={(e) => actions.updateTask(task.id, { importance: Number(e.currentTarget.value) })}>
            {importanceLevels.map((l) => (
              <option key={l.value} value={String(l.value)}>{`${l.value} — ${l.label}`}</option>
            ))}
          </select>
        </dd>
        <dt>Date de début</dt>
        <dd>
          <input type="date" class="inline-select" value={task.startDate ?? ''} onInput={changeDate('startDate')} onBlur={settleDate('startDate')} />
        </dd>
        <dt>Date de fin</dt>
        <dd>
          <input type="date" class="inline-select" value={task.endDate ?? ''} onInput={changeDate('endDate')} onBlur={settleDate('endDate')} />
        </dd>
      </dl>
      {dateError && <p class="error-text box-error">{DATE_ORDER_ERROR}</p>}
    </div>
  );
}
