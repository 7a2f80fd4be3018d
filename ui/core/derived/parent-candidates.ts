// The parent drop-down's choices: every task a given one may be moved under, labelled by depth.
import type { Task } from '../document/document';
import { memoByIdentity } from '../memo';
import { descendantIdsIn, treeShape, type TreeShape } from '../document/tree-shape';

export interface ParentCandidate {
  id: string;
  label: string;
}

const INDENT = '\u00a0\u00a0\u00a0'; // three no-break spaces per level

// Label of a task in the parent drop-down: indented by depth, with "↳ " below the top level.
export function candidateLabel(title: string, depth: number): string {
  return INDENT.repeat(depth) + (depth > 0 ? '↳ ' : '') + title;
}

// Every entry's label, shared by the panels of all tasks while the shape (titles included) holds.
const labelsOf = memoByIdentity(
  (shape: TreeShape, tasks: readonly Task[]) =>
    shape.flat.map(({ index, depth }) => candidateLabel(tasks[index].title, depth)),
  { keep: 'each' },
);

// The last answer: asked again for the same task over an unchanged tree shape, it is the same list.
// The task array is only read: an unchanged shape means the same tasks in the same places.
const candidatesOver = memoByIdentity(
  (shape: TreeShape, taskId: string, tasks: readonly Task[]): ParentCandidate[] => {
    const excluded = descendantIdsIn(taskId, tasks, shape);
    excluded.add(taskId);
    const labels = labelsOf(shape, tasks);
    const candidates: ParentCandidate[] = [];
    shape.flat.forEach(({ index }, i) => {
      const task = tasks[index];
      if (!excluded.has(task.id) && !task.archived) candidates.push({ id: task.id, label: labels[i] });
    });
    return candidates;
  },
  { keep: 'last', same: (before, now) => before[0] === now[0] && before[1] === now[1] },
);

// Every task the given one may be moved under, in tree order: not itself, none of its descendants (that
// would make a cycle) and no archived task.
export function parentCandidates(tasks: readonly Task[], taskId: string): ParentCandidate[] {
  return candidatesOver(treeShape(tasks), taskId, tasks);
}
