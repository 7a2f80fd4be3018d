// The next occurrence of a repeating task that has just been finished: the task again, "À faire", with
// its sub-tree, its dates moved on by its rule, placed right after it among its siblings.
import type { Task } from '../document/document';
import { newTaskId } from '../document/ids';
import { advanceDay, type RepeatRule } from '../document/repeat';
import { compareSiblings } from '../document/tree';

export interface NextOccurrence {
  added: Task[]; // the new task first, then its sub-tree, parents before their children
  orders: Map<string, number>; // later siblings moved down to make room, by ID
  day: string; // the new task's end date, or its start date when it has only that
}

// `done` is the finished task, `today` the day it was finished on, `now` the creation time of the copies.
export function nextOccurrence(
  tasks: readonly Task[],
  done: Task,
  rule: RepeatRule,
  today: string,
  now: string,
): NextOccurrence {
  const subtree = subtreeOf(tasks, done.id);
  const ids = freshIds(tasks, subtree.length + 1);
  const takeId = () => ids.pop()!;
  const moved = (day: string | null) => (day === null ? null : advanceDay(day, rule));
  const fresh = (task: Task, id: string, parentId: string | null): Task => ({
    ...task,
    id,
    parentId,
    status: 'todo',
    startDate: moved(task.startDate),
    endDate: moved(task.endDate),
    sessions: [],
    createdAt: now,
    updatedAt: now,
  });

  const first = fresh(done, takeId(), done.parentId);
  first.order = done.order + 1;
  if (done.startDate === null && done.endDate === null) first.endDate = advanceDay(today, rule);
  const added = [first];
  const copyOf = new Map([[done.id, first.id]]);
  for (const original of subtree) {
    const copy = fresh(original, takeId(), copyOf.get(original.parentId!)!);
    copyOf.set(original.id, copy.id);
    added.push(copy);
  }
  return { added, orders: ordersAfter(tasks, done, first.order), day: first.endDate ?? first.startDate! };
}

// IDs that no task has: drawn among themselves, then checked against the document in one pass, which
// costs less than a set of every ID. A draw that meets a taken one (hardly ever) is made again.
function freshIds(tasks: readonly Task[], count: number): string[] {
  for (;;) {
    const ids = new Set<string>();
    while (ids.size < count) ids.add(newTaskId(ids));
    if (!tasks.some((task) => ids.has(task.id))) return [...ids];
  }
}

// The task's descendants, parents before their children, found a level per pass over the array: cheaper
// than the sorted children map of the whole document, since trees are shallow. Each task is taken once,
// so stored links that loop end the walk.
function subtreeOf(tasks: readonly Task[], rootId: string): Task[] {
  const taken = new Set([rootId]);
  const found: Task[] = [];
  for (let level = new Set([rootId]); level.size > 0;) {
    const next = new Set<string>();
    for (const task of tasks) {
      if (task.parentId === null || !level.has(task.parentId) || taken.has(task.id)) continue;
      taken.add(task.id);
      next.add(task.id);
      found.push(task);
    }
    level = next;
  }
  return found;
}

// Orders need not be contiguous: only the siblings that would otherwise come before the new task, or
// share an order with the one before them, move down, each by as little as it takes.
function ordersAfter(tasks: readonly Task[], done: Task, taken: number): Map<string, number> {
  const siblings = tasks.filter((task) => task.parentId === done.parentId).sort(compareSiblings);
  const orders = new Map<string, number>();
  let last = taken;
  for (const sibling of siblings.slice(siblings.indexOf(done) + 1)) {
    if (sibling.order > last) break;
    last += 1;
    orders.set(sibling.id, last);
  }
  return orders;
}
