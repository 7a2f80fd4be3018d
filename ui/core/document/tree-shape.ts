// The shape of the task tree as the details panel reads it: children in sibling order and the
// flattened tree, both as positions in the task array. Most changes (a status, a date, an importance, a
// description) leave every parent, order, creation time, title and archived flag as they were; the
// shape of the previous array then serves the next one as it is, since the same positions hold tasks
// that sort and nest the same way.
import type { Task } from './document';
import { memoByIdentity } from '../memo';
import { childrenByParent, flattenTree } from './tree';

export interface TreeShape {
  // Parent id -> positions of its children, in sibling order.
  children: ReadonlyMap<string, readonly number[]>;
  // The flattened tree (top-level tasks in sibling order, each followed by its descendants).
  flat: readonly { index: number; depth: number }[];
}

export const treeShape: (tasks: readonly Task[]) => TreeShape = memoByIdentity(
  (tasks: readonly Task[]) => buildShape(tasks),
  {
    keep: 'last',
    same: ([before], [now]) => before === now || sameShape(before, now),
  },
);

// The fields that place a task in the tree or name it there.
function sameShape(a: readonly Task[], b: readonly Task[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    const x = a[i];
    const y = b[i];
    if (x === y) continue;
    if (
      x.id !== y.id ||
      x.parentId !== y.parentId ||
      !Object.is(x.order, y.order) ||
      x.createdAt !== y.createdAt ||
      x.title !== y.title ||
      x.archived !== y.archived
    )
      return false;
  }
  return true;
}

function buildShape(tasks: readonly Task[]): TreeShape {
  const position = new Map<Task, number>();
  tasks.forEach((task, i) => position.set(task, i));
  const children = new Map<string, number[]>();
  for (const [parentId, list] of childrenByParent(tasks))
    children.set(
      parentId,
      list.map((task) => position.get(task)!),
    );
  const flat = flattenTree(tasks).map(({ task, depth }) => ({ index: position.get(task)!, depth }));
  return { children, flat };
}

// Every descendant of a task at any level, by id, as `descendantIds` counts them.
export function descendantIdsIn(taskId: string, tasks: readonly Task[], shape: TreeShape): Set<string> {
  const result = new Set<string>();
  const stack = [taskId];
  while (stack.length > 0) {
    const id = stack.pop()!;
    for (const i of shape.children.get(id) ?? []) {
      const childId = tasks[i].id;
      if (result.has(childId) || childId === taskId) continue;
      result.add(childId);
      stack.push(childId);
    }
  }
  return result;
}
