// The task counts of the sidebar's sections and groups.
import type { Task } from '../../core/document/document';
import { taskIndex, type SidebarCounts } from '../../core/derived/task-index';

export type { SidebarCounts };

// A task counts when it heads its partition: no parent, a parent that does not exist, or a parent on
// the other side of the archive line. Sessions are counted over all tasks. Kept with the task index,
// so an unchanged count is the same object.
export function sidebarCounts(tasks: readonly Task[]): SidebarCounts {
  return taskIndex(tasks).counts;
}
