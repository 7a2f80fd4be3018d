// The status lozenge and picker.
import { actions } from '../core/actions';
import { statuses, statusLabels } from '../core/document/constants';
import type { Task, TaskStatus } from '../core/document/document';
import { Listbox, type ListboxOption } from './listbox';

// Read-only status label in the status colours.
export function StatusLozenge({ status, caret = false }: { status: TaskStatus; caret?: boolean }) {
  return <span class={`lozenge lozenge-${status}${caret ? ' with-caret' : ''}`}>{statusLabels[status] ?? status}</span>;
}

export const STATUS_OPTIONS: readonly ListboxOption[] = statuses.map((s) => ({ value: s.id, label: s.label }));

// The lozenge as the button of a themed list of the three statuses; a choice is one undoable status
// change. Plain arrows are left to the row or card around it.
export function StatusPicker({ task }: { task: Task }) {
  return (
    <Listbox
      class="picker"
      title="Changer le statut"
      label="Statut"
      value={task.status}
      options={STATUS_OPTIONS}
      arrowsOpen={false}
      onChange={(status) => actions.setStatus(task.id, status as TaskStatus)}
    >
      <StatusLozenge status={task.status} caret />
    </Listbox>
  );
}
