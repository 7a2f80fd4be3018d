// The counts the journal's popovers show beside each task.
import type { Task } from '../../core/document/document';

// How many sub-session entries name each task, over all sessions of one top-level task.
export function subSessionCounts(root: Task): Map<string, number> {
  const counts = new Map<string, number>();
  for (const session of root.sessions) {
    for (const sub of session.subSessions) counts.set(sub.taskId, (counts.get(sub.taskId) ?? 0) + 1);
  }
  return counts;
}

// The count beside an entry of the scope filter: sessions with general points for the top-level task.
export function scopeEntryCount(task: Task, root: Task, counts: Map<string, number>): number {
  if (task.id === root.id) return root.sessions.filter((session) => session.points.length > 0).length;
  return counts.get(task.id) ?? 0;
}

// Every task in progress, at any level, that is not archived, in document order.
export function inProgressTasks(tasks: Task[]): Task[] {
  return tasks.filter((task) => task.status === 'inprogress' && !task.archived);
}

// The tasks whose title holds the trimmed filter text, compared in lower case.
export function filterByTitle(tasks: Task[], filter: string): Task[] {
  const needle = filter.trim().toLowerCase();
  if (!needle) return tasks;
  return tasks.filter((task) => task.title.toLowerCase().includes(needle));
}
