// The "Tâche parente" field: a themed list of every place the task may move to, filtered by typing.
// With thousands of tasks the list is built only when opened and draws only the entries in sight.
import { useMemo } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { Listbox, type ListboxOption } from '../../widgets/listbox';
import type { ParentCandidate } from '../../core/derived/parent-candidates';

export const PARENT_TITLE = 'Déplacer la tâche (son dossier et ses sessions suivent)';
export const NO_PARENT = 'Aucune (tâche principale)';

export interface ParentSelectProps {
  task: Task;
  parent: Task | undefined; // the stored parent, when it exists
  candidates: () => ParentCandidate[]; // every task it may move under, listed on opening
  onMove: (parentId: string | null) => void;
}

export function ParentSelect({ task, parent, candidates, onMove }: ParentSelectProps) {
  const options = useMemo(() => () => parentOptions(task, parent, candidates), [task, parent, candidates]);
  const current = task.parentId === null ? NO_PARENT : (parent?.title ?? task.parentId);
  return (
    <Listbox
      class="inline-select"
      title={PARENT_TITLE}
      label="Tâche parente"
      value={task.parentId ?? ''}
      valueLabel={current}
      options={options}
      filterable
      disabled={task.archived}
      onChange={(value) => onMove(value || null)}
    />
  );
}

function parentOptions(task: Task, parent: Task | undefined, listCandidates: () => ParentCandidate[]): ListboxOption[] {
  const candidates = listCandidates();
  const options: ListboxOption[] = [{ value: '', label: NO_PARENT }];
  // An archived sub-task's parent is archived too, so it is not a candidate: keep it shown anyway.
  if (task.parentId !== null && !candidates.some((c) => c.id === task.parentId)) {
    options.push({ value: task.parentId, label: parent?.title ?? task.parentId });
  }
  for (const c of candidates) options.push({ value: c.id, label: c.label });
  return options;
}
