// The views tests' task builder: the core one, with its own ids, titles and increasing creation times.
import type { Task } from '../core/document/document';
import { makeTask as coreTask } from '../core/test-fixtures';

let seq = 0;

// A task with the defaults of a fresh record; creation times increase with each call.
export function makeTask(fields: Partial<Task> = {}): Task {
  seq += 1;
  const created = new Date(Date.UTC(2025, 0, 1) + seq * 1000).toISOString();
  return coreTask(`T${String(seq).padStart(5, '0')}`, null, {
    title: `Tâche ${seq}`,
    createdAt: created,
    updatedAt: created,
    ...fields,
  });
}

// The children map the root builds: children per parent id, in the given order.
export function childrenMap(tasks: readonly Task[]): Map<string, Task[]> {
  const map = new Map<string, Task[]>();
  for (const t of tasks) if (t.parentId) map.set(t.parentId, [...(map.get(t.parentId) ?? []), t]);
  return map;
}
