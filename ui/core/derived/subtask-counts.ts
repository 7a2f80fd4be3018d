// Counts of a task's sub-tasks and their progress.
import type { Task } from '../document/document';

export interface SubtaskCounts {
  total: number; // direct children of the task in the children map
  done: number; // how many of them are finished
}

// Counts of a task's direct children in a children map; a task absent from the map has none.
export function subtaskCounts(childrenOf: ReadonlyMap<string, Task[]>, taskId: string): SubtaskCounts {
  const children = childrenOf.get(taskId) ?? [];
  let done = 0;
  for (const child of children) if (child.status === 'done') done++;
  return { total: children.length, done };
}

// Whole percentage of finished sub-tasks, halves rounded up (1 of 8 gives 13).
// Integer arithmetic keeps exact halves exact: floor(100d/n + 1/2) = floor((200d + n) / 2n).
export function progressPercent(done: number, total: number): number {
  if (total <= 0) return 0;
  return Math.floor((200 * done + total) / (2 * total));
}
