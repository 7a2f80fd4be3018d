// Small builders for whole task and session records in the journal's tests, over the core task builder.
import type { Session, SubSession, Task } from '../../core/document/document';
import { makeTask } from '../../core/test-fixtures';

let counter = 0;

export function task(id: string, members: Partial<Task> = {}): Task {
  return makeTask(id, null, { order: counter++, ...members });
}

export function session(date: string, points: string[] = [], subSessions: Array<Omit<SubSession, 'id'>> = []): Session {
  counter++;
  return {
    id: `s-${counter}`,
    date,
    points,
    subSessions: subSessions.map((sub, i) => ({ id: `sub-${counter}-${i}`, ...sub })),
  };
}

export function mapById(tasks: Task[]): Map<string, Task> {
  return new Map(tasks.map((t) => [t.id, t]));
}

// Children by parent in sibling order, as the tree functions give it.
export function childrenMap(tasks: Task[]): Map<string, Task[]> {
  const map = new Map<string, Task[]>();
  for (const t of tasks) {
    if (t.parentId === null) continue;
    const list = map.get(t.parentId) ?? [];
    list.push(t);
    map.set(t.parentId, list);
  }
  for (const list of map.values()) list.sort((a, b) => a.order - b.order);
  return map;
}
