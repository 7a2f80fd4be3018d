// The board's rules without the drawing: which card goes in which column, and what a drop does.
import { statuses } from '../../core/document/constants';
import type { Task, TaskStatus } from '../../core/document/document';
import { compareSiblings, moveInList } from '../../core/document/tree';

export type BoardColumns = Record<TaskStatus, Task[]>;

// Cards per status column, each by `order` then creation time; other statuses have no column.
export function boardColumns(tasks: readonly Task[]): BoardColumns {
  const columns = Object.fromEntries(statuses.map((s) => [s.id, [] as Task[]])) as BoardColumns;
  for (const task of tasks) columns[task.status]?.push(task);
  for (const { id } of statuses) columns[id].sort(compareSiblings);
  return columns;
}

// What dropping card A onto card B asks of the store: a status change, a new sibling order, both or neither.
export interface CardDropPlan {
  status: TaskStatus | null;
  order: string[] | null;
}

export function planCardDrop(
  tasks: readonly Task[],
  draggedId: string,
  targetId: string,
  after: boolean,
): CardDropPlan {
  const dragged = tasks.find((t) => t.id === draggedId);
  const target = tasks.find((t) => t.id === targetId);
  if (!dragged || !target || dragged === target) return { status: null, order: null };
  const status = dragged.status !== target.status ? target.status : null;
  if (dragged.parentId !== target.parentId) return { status, order: null };
  // Every sibling counts, archived or not, so the new `order` values stay consistent across the whole family.
  const siblings = tasks.filter((t) => t.parentId === target.parentId).sort(compareSiblings);
  const order = moveInList(
    siblings.map((t) => t.id),
    draggedId,
    targetId,
    after,
  );
  return { status, order };
}
