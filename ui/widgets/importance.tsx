// The importance badge and picker.
import { actions } from '../core/actions';
import { importanceLabels, importanceLevels } from '../core/document/constants';
import type { Task } from '../core/document/document';
import { Listbox, type ListboxOption } from './listbox';

// The importance number in its level's colour.
export function ImportanceBadge({ value }: { value: number }) {
  return (
    <span class={`imp imp-${value}`} title={`Importance : ${importanceLabels[value] ?? value}`}>
      {value}
    </span>
  );
}

// Levels from 5 down to 1, each as "5 — Critique".
export const IMPORTANCE_OPTIONS: readonly ListboxOption[] = importanceLevels.map((l) => ({
  value: String(l.value),
  label: `${l.value} — ${l.label}`,
}));

// The badge as the button of a themed list of the levels. Plain arrows are left to the row around it.
export function ImportancePicker({ task }: { task: Task }) {
  return (
    <Listbox
      class="picker"
      title="Changer l'importance"
      label="Importance"
      value={String(task.importance)}
      options={IMPORTANCE_OPTIONS}
      arrowsOpen={false}
      onChange={(value) => actions.updateTask(task.id, { importance: Number(value) })}
    >
      <ImportanceBadge value={task.importance} />
    </Listbox>
  );
}
