// Small task records for the views' tests.
import type { Task } from '../core/document';

let seq = 0;

/** A task with the defaults of a fresh record; creation times increase with each call. */
export function makeTask(fields: Partial<Task> = {}): Task {
  seq += 1;
  const created = new Date(Date.UTC(2025, 0, 1) + seq * 1000).toISOString();
  return {
    id: `T${String(seq).padStart(5, '0')}`, parentId: null, title: `Tâche ${seq}`, description: '', groupId: null,
    importance: 3, status: 'todo', startDate: null, endDate: null, archived: false, order: 0, sessions: [],
    createdAt: created, updatedAt: created,
    ...fields,
  };
}

/** The children map the root builds: children per parent id, in the given order. */
export function childrenMap(tasks: readonly Task[]): Map<string, Task[]> {
  const map = new Map<string, Task[]>();
  for (const t of tasks) if (t.parentId) map.set(t.parentId, [...(map.get(t.parentId) ?? []), t]);
  return map;
}
