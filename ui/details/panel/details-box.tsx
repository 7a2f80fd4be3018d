// The "Détails" box of the details panel: parent, status, group, importance, the two dates and the repeat rule.
import type { Group, Task } from '../../core/document/document';
import { actions } from '../../core/actions';
import { useMemo } from 'preact/hooks';
import { reportError } from '../../core/feedback';
import { repeatOf } from '../../core/document/repeat';
import {
  DateField,
  IMPORTANCE_OPTIONS,
  ImportanceBadge,
  Listbox,
  NO_GROUP,
  RepeatPicker,
  StatusPicker,
  groupChoices,
} from '../../widgets';
import type { ParentCandidate } from '../../core/derived/parent-candidates';
import { ParentSelect } from './parent-select';
import { DATE_ORDER_ERROR, datesInConflict } from '../../widgets/task-texts';

export interface DetailsBoxProps {
  task: Task;
  parent: Task | undefined; // the stored parent, when it exists
  candidates: () => ParentCandidate[]; // listed when the parent field opens
  groups: Group[];
  dateError: boolean;
  onDateError: (shown: boolean) => void;
}

type DateKey = 'startDate' | 'endDate';

// A group deleted since reads as none, as the list shows "—" for it, rather than as an empty drop-down.
const groupShown = (groupId: string | null, groups: readonly Group[]) =>
  groupId !== null && groups.some((group) => group.id === groupId) ? groupId : '';

export function DetailsBox({ task, parent, candidates, groups, dateError, onDateError }: DetailsBoxProps) {
  const move = (parentId: string | null) => {
    const refusal = actions.moveTask(task.id, parentId);
    if (refusal) reportError(refusal); // nothing moved: the field keeps showing the current parent
  };
  const groupOptions = useMemo(() => groupChoices(groups), [groups]);

  // Saves a day unless it would end the task before it starts; a refused day stays typed, not saved.
  const changeDate =
    (field: DateKey) =>
    (value: string | null): boolean => {
      const start = field === 'startDate' ? value : task.startDate;
      const end = field === 'endDate' ? value : task.endDate;
      if (datesInConflict(start, end)) {
        onDateError(true);
        return false;
      }
      onDateError(false);
      actions.updateTask(task.id, { [field]: value });
      return true;
    };

  return (
    <div class="details-box">
      <div class="details-box-title">Détails</div>
      <dl class="details-fields">
        <dt>Tâche parente</dt>
        <dd>
          <ParentSelect task={task} parent={parent} candidates={candidates} onMove={move} />
        </dd>
        <dt>Statut</dt>
        <dd class="with-icon status-cell">
          <StatusPicker task={task} />
        </dd>
        <dt>Groupe</dt>
        <dd>
          <Listbox
            class="inline-select"
            label="Groupe"
            value={groupShown(task.groupId, groups)}
            valueLabel={groups.find((g) => g.id === task.groupId)?.name ?? NO_GROUP}
            options={groupOptions}
            onChange={(value) => actions.updateTask(task.id, { groupId: value || null })}
          />
        </dd>
        <dt>Importance</dt>
        <dd class="with-icon">
          <ImportanceBadge value={task.importance} />
          <Listbox
            class="inline-select"
            label="Importance"
            value={String(task.importance)}
            options={IMPORTANCE_OPTIONS}
            onChange={(value) => actions.updateTask(task.id, { importance: Number(value) })}
          />
        </dd>
        <dt>Date de début</dt>
        <dd>
          <DateField
            class="inline-select"
            label="Date de début"
            value={task.startDate}
            near={task.endDate}
            onChange={changeDate('startDate')}
          />
        </dd>
        <dt>Date de fin</dt>
        <dd>
          <DateField
            class="inline-select"
            label="Date de fin"
            value={task.endDate}
            near={task.startDate}
            onChange={changeDate('endDate')}
          />
        </dd>
        <dt>Répéter</dt>
        <dd>
          <RepeatPicker
            class="inline-select"
            rule={repeatOf(task)}
            onChange={(repeat) => actions.updateTask(task.id, { repeat })}
          />
        </dd>
      </dl>
      {dateError && <p class="error-text box-error">{DATE_ORDER_ERROR}</p>}
    </div>
  );
}
