// The parent drop-down's choices: every task a given one may be moved under, labelled by depth.
import type { Task } from './document';
import { descendantIdsIn, treeShape, type TreeShape } from './tree-shape';

export interface ParentCandidate {
  id: string;
  label: string;
}

const INDENT = '\u00a0\u00a0\u00a0'; // three no-break spaces per level

/** Label of a task in the parent drop-down: indented by depth, with "↳ " below the top level. */
export function candidateLabel(title: string, depth: number): string {
  return INDENT.repeat(depth) + (depth > 0 ? '↳ ' : '') + title;
}

// The last answer: asked again for the same task over an unchanged tree shape, it is the same list.
let last: { shape: TreeShape; taskId: string; candidates: ParentCandidate[] } | undefined;
// Every entry's label, shared by the panels of all tasks while the shape (titles included) holds.
const labelsByShape = new WeakMap<TreeShape, string[]>();

function labelsOf(tasks: readonly Task[], shape: TreeShape): string[] {
  let labels = labelsByShape.get(shape);
  if (!labels) {
    labels = shape.flat.map(({ index, depth }) => candidateLabel(tasks[index].title, depth));
    labelsByShape.set(shape, labels);
  }
  return labels;
}

/**
 * Every task the given one may be moved under, in tree order: not itself, none of its descendants (that
 * would make a cycle) and no archived task.
 */
export function parentCandidates(tasks: readonly Task[], taskId: string): ParentCandidate[] {
  const shape = treeShape(tasks);
  if (last && last.shape === shape && last.taskId === taskId) return last.candidates;
  const excluded = descendantIdsIn(taskId, tasks, shape);
  excluded.add(taskId);
  const labels = labelsOf(tasks, shape);
  const candidates: ParentCandidate[] = [];
  shape.flat.forEach(({ index }, i) => {
    const task = tasks[index];
    if (!excluded.has(task.id) && !task.archived) candidates.push({ id: task.id, label: labels[i] });
  });
  last = { shape, taskId, candidates };
  return candidates;
}

/** Same ids and labels in the same order: lets a caller keep the previous list and skip redrawing it. */
export function sameCandidates(a: readonly ParentCandidate[], b: readonly ParentCandidate[]): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i].id !== b[i].id || a[i].label !== b[i].label) return false;
  return true;
}
