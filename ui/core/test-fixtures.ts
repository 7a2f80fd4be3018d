// The builders of whole records that every test and benchmark starts from: a task, a session, a document, a chain.
// Their defaults are fixed (one creation time, `Tâche <id>` as title, order 0); a test that relies on a value passes it.
import { defaultSettings, type Session, type Task, type VelmoraDocument } from './document/document';

export function makeTask(id: string, parentId: string | null = null, extra: Partial<Task> = {}): Task {
  return {
    id,
    parentId,
    title: `Tâche ${id}`,
    description: '',
    groupId: null,
    importance: 3,
    status: 'todo',
    startDate: null,
    endDate: null,
    archived: false,
    order: 0,
    sessions: [],
    createdAt: '2025-01-01T00:00:00.000Z',
    updatedAt: '2025-01-01T00:00:00.000Z',
    ...extra,
  };
}

export function makeSession(
  id: string,
  date: string,
  points: string[],
  subSessions: [string, string[]][] = [],
): Session {
  return {
    id,
    date,
    points,
    subSessions: subSessions.map(([taskId, p], i) => ({ id: `${id}-${i}`, taskId, points: p })),
  };
}

export function makeDocument(tasks: Task[], extra: Partial<VelmoraDocument> = {}): VelmoraDocument {
  return { version: 1, tasks, groups: [], settings: { ...defaultSettings, examplesSeeded: true }, ...extra };
}

// A chain of nested tasks C0 (top-level) > C1 > ... > C(n-1).
export function chain(length: number): Task[] {
  return Array.from({ length }, (_, i) => makeTask(`C${i}`, i === 0 ? null : `C${i - 1}`));
}
