import type { Task } from '../../core/document';

let clock = 0;

/** A task record with plain defaults; `createdAt` increases with each call so sibling order is stable. */
export function makeTask(id: string, over: Partial<Task> = {}): Task {
  const at = new Date(Date.UTC(2026, 0, 1, 8, 0, clock++)).toISOString();
  return {
    id, parentId: null, title: `Tâche ${id}`, description: '', groupId: null, importance: 3, status: 'todo',
    startDate: null, endDate: null, archived: false, order: 0, sessions: [], createdAt: at, updatedAt: at, ...over,
  };
}
