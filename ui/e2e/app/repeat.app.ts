// A repeating task in the real program: finished by a drop into "Terminé" on the board, it comes back for
// next week with its sub-tasks and their folders; one Ctrl+Z removes the new one. data.json holds it all.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { type App, closeAllApps } from '../harness/webdriver';
import { fixtureDocument } from '../browser/view-fixtures';
import { startOnDocument, textOf } from './page';
import { waitUntil } from './program';

const weekly = { every: 1, unit: 'week' } as const;
const document = fixtureDocument([
  {
    id: 'AAAAAA',
    title: 'Rapport',
    status: 'inprogress',
    startDate: '2026-01-02',
    endDate: '2026-01-05',
    repeat: weekly,
  },
  { id: 'A1A1A1', title: 'Chiffres', parentId: 'AAAAAA', status: 'done', order: 0 },
  { id: 'A2A2A2', title: 'Relecture', parentId: 'AAAAAA', status: 'inprogress', order: 1 },
  { id: 'A3A3A3', title: 'Envoi', parentId: 'A2A2A2', status: 'done', order: 0 },
  { id: 'BBBBBB', title: 'Fait', status: 'done' },
]);

interface StoredTask {
  id: string;
  parentId: string | null;
  title: string;
  status: string;
  startDate: string | null;
  endDate: string | null;
  repeat?: unknown;
}

let app: App;
beforeAll(async () => {
  app = await startOnDocument(document, `document.querySelector('.board .card')`);
});
afterAll(closeAllApps);

const stored = async () => JSON.parse(await app.readData()).tasks as StoredTask[];

// The tasks of data.json once `ok` holds of them.
async function storedWhen(ok: (tasks: StoredTask[]) => boolean, what: string): Promise<StoredTask[]> {
  await waitUntil(async () => ok(await stored().catch(() => [])), what);
  return stored();
}

describe('a repeating task in the program', () => {
  test('finished from the board, it comes back for next week with its sub-tasks; one Ctrl+Z removes it', async () => {
    await app.drag('.card[data-nav-id="AAAAAA"]', '.board-column:nth-child(3) .board-cards');
    const tasks = await storedWhen((t) => t.length === 9, 'the next occurrence');

    const next = tasks.find((t) => t.title === 'Rapport' && t.id !== 'AAAAAA')!;
    expect(tasks.find((t) => t.id === 'AAAAAA')).toMatchObject({ status: 'done', repeat: weekly });
    expect(next).toMatchObject({
      parentId: null,
      status: 'todo',
      startDate: '2026-01-09',
      endDate: '2026-01-12',
      repeat: weekly,
      sessions: [],
    });
    const children = (parentId: string) =>
      tasks.filter((t) => t.parentId === parentId).map((t) => ({ id: t.id, title: t.title, status: t.status }));
    const [chiffres, relecture] = children(next.id);
    expect([chiffres, relecture].map((t) => [t.title, t.status])).toEqual([
      ['Chiffres', 'todo'],
      ['Relecture', 'todo'],
    ]);
    expect(children(relecture.id).map((t) => [t.title, t.status])).toEqual([['Envoi', 'todo']]);
    // Their folders, as for any new task.
    const envoi = children(relecture.id)[0];
    await waitUntil(
      () => existsSync(join(app.dataDir, 'Taches', next.id, relecture.id, envoi.id)),
      'the folders of the new tasks',
    );
    expect(await app.text('.board-column:nth-child(1) .card-title')).toBe('Rapport');
    expect(await textOf(app, '.toast > span')).toMatch(/^Tâche terminée — prochaine le lundi 12 janvier( 2026)?$/);

    await app.chord('\uE009', 'z'); // Ctrl+Z
    const undone = await storedWhen((t) => t.length === 5, 'the undo');
    expect(undone.find((t) => t.id === 'AAAAAA')!.status).toBe('inprogress');
    expect(await app.findAll('.board-column:nth-child(1) .card')).toHaveLength(0);
  });
});
