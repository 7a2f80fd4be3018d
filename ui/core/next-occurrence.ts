// The next occurrence of a repeating task that has just been finished: the task again, "À faire", with
// its sub-tree, its dates moved on by its rule, placed right after it among its siblings.
import type { Task } from './document';
import { newTaskId } from './ids';
import { advanceDay, type RepeatRule } from './repeat';
import { childrenByParent, compareSiblings, descendantsIn, indexById } from './tree';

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
  const used = new Set(tasks.map((task) => task.id));
  const takeId = () => {
    const id = newTaskId(used);
    used.add(id);
    return id;
  };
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
  const byId = indexById(tasks);
  const copyOf = new Map([[done.id, first.id]]);
  // Each child comes after its parent, so the parent's copy is known when the child's is made.
  for (const id of descendantsIn(done.id, childrenByParent(tasks))) {
    const original = byId.get(id)!;
    const copy = fresh(original, takeId(), copyOf.get(original.parentId!)!);
    copyOf.set(id, copy.id);
    added.push(copy);
  }
  return { added, orders: ordersAfter(tasks, done, first.order), day: first.endDate ?? first.startDate! };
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
