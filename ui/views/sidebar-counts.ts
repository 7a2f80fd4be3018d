// The task counts of the sidebar's sections and groups.
import type { Task } from '../core/document';
import { tasksById } from '../core/task-index';

export interface SidebarCounts {
  active: number;
  archived: number;
  byGroup: Map<string, number>;
  sessions: number;
}

/**
 * A task counts when it heads its partition: no parent, a parent that does not exist, or a parent on
 * the other side of the archive line. Sessions are counted over all tasks.
 */
export function sidebarCounts(tasks: readonly Task[]): SidebarCounts {
  const byId = tasksById(tasks);
  const counts: SidebarCounts = { active: 0, archived: 0, byGroup: new Map(), sessions: 0 };
  for (const task of tasks) {
    counts.sessions += Array.isArray(task.sessions) ? task.sessions.length : 0;
    const parent = task.parentId === null ? undefined : byId.get(task.parentId);
    if (parent && parent.archived === task.archived) continue;
    if (task.archived) {
      counts.archived++;
    } else {
      counts.active++;
      if (task.groupId !== null) counts.byGroup.set(task.groupId, (counts.byGroup.get(task.groupId) ?? 0) + 1);
    }
  }
  return counts;
}
