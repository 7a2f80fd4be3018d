// The document the interaction benchmarks open: trees of a project and nine sub-tasks, ten groups,
// dates over the year, and sessions whose sub-sessions name the first sub-tasks.
import type { Task, VelmoraDocument } from '../core/document/document';
import { makeDocument, makeSession, makeTask } from '../core/test-fixtures';

export const statuses = ['todo', 'inprogress', 'done'] as const;
const groups = Array.from({ length: 10 }, (_, g) => ({ id: `g${g}`, name: `Groupe ${g}`, color: '#1F845A' }));

export interface BenchTrees {
  // Sessions on each project.
  sessions: number;
  // More members of the project of tree `r`, and of its sub-task `c`.
  project?: (r: number) => Partial<Task>;
  child?: (r: number, c: number) => Partial<Task>;
}

export const benchDay = (n: number) => new Date(Date.UTC(2026, 0, 1) + n * 86_400_000).toISOString().slice(0, 10);

export function benchDocument(
  total: number,
  { sessions, project = () => ({}), child = () => ({}) }: BenchTrees,
): VelmoraDocument {
  const tasks: Task[] = [];
  for (let r = 0; tasks.length < total; r++) {
    const id = r.toString(16).toUpperCase().padStart(6, '0');
    const children = Array.from({ length: 9 }, (_, c) => `S${r.toString(16).toUpperCase().padStart(4, '0')}${c}`);
    tasks.push(
      makeTask(id, null, {
        title: `Projet ${r}`,
        status: statuses[r % 3],
        groupId: `g${r % 10}`,
        importance: 1 + (r % 5),
        order: r,
        startDate: benchDay(r % 300),
        endDate: benchDay((r % 300) + 20),
        sessions: Array.from({ length: sessions }, (_, s) =>
          makeSession(
            `${id}-s${s}`,
            `2026-01-${String(s + 1).padStart(2, '0')}T09:00:00.000Z`,
            ['Point'],
            [[children[s], ['Sous-point']]],
          ),
        ),
        ...project(r),
      }),
    );
    children.forEach((childId, c) =>
      tasks.push(
        makeTask(childId, id, {
          title: `Sous-tâche ${r}.${c}`,
          status: statuses[c % 3],
          order: c,
          groupId: `g${r % 10}`,
          ...child(r, c),
        }),
      ),
    );
  }
  return makeDocument(tasks, { groups });
}
