// The details panel and the task form in the real program: edits reach data.json, and the task folders
// under data/Taches follow creation and moves.
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { clickText, textOf } from './page';
import { detailsDocument, IDS } from '../browser/details-fixture';

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

async function until<T>(
  read: () => Promise<T>,
  ok: (value: T) => boolean,
  what: string,
  timeoutMs = 15_000,
): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  let last: T | undefined;
  while (Date.now() < deadline) {
    last = await read().catch(() => undefined as T);
    if (last !== undefined && ok(last)) return last;
    await sleep(100);
  }
  throw new Error(`Timed out waiting for ${what}; last value: ${JSON.stringify(last)}`);
}

let app: App;
const taches = (...ids: string[]) => join(app.dataDir, 'Taches', ...ids);
const storedTasks = async () =>
  JSON.parse(await app.readData()).tasks as {
    id: string;
    parentId: string | null;
    title: string;
    [k: string]: unknown;
  }[];
const storedTask = async (id: string) => (await storedTasks()).find((t) => t.id === id);

// Clicks the task's title in the list, unfolding its ancestors first, and waits for its panel.
async function select(...path: string[]) {
  for (const id of path.slice(0, -1)) {
    const toggles = await app.findAll(`tr[data-task-id="${id}"] button[title="Déplier les sous-tâches"]`);
    if (toggles.length) await app.click(toggles[0]);
  }
  const id = path[path.length - 1];
  await app.waitFor(`document.querySelector('tr[data-task-id="${id}"]')`);
  await app.click(`tr[data-task-id="${id}"] .cell-title`);
  await app.waitFor(`document.querySelector('aside.details .details-id')?.textContent === ${JSON.stringify(id)}`);
}

// Types a date into a date field of the panel, as the user would, after emptying it.
async function typeDate(name: string, text: string) {
  const css = `aside.details input[aria-label="${name}"]`;
  await app.clear(css);
  await app.type(css, text);
}

// A dialog is open and has finished its entrance, so that clicks land where its buttons are drawn.
const dialogShown = () =>
  app.waitFor(`document.querySelector('.modal') && document.getAnimations().every((a) => a.playState !== 'running')`);

beforeAll(async () => {
  app = await startApp({
    files: {
      'data.json': JSON.stringify(detailsDocument(), null, 2),
      // The folders as an earlier run left them, with a file of the user's inside.
      [`Taches/${IDS.alpha}/${IDS.mockup}/${IDS.detail}/notes.txt`]: 'à garder',
      [`Taches/${IDS.beta}/.keep`]: '',
    },
  });
  await app.waitFor(`document.querySelector('tr[data-task-id="${IDS.alpha}"]')`);
});

afterAll(closeAllApps);

describe('details panel in the program', () => {
  test('title and description edits are saved to data.json', async () => {
    await select(IDS.alpha);
    await app.clear('aside.details textarea.details-title');
    await app.type('aside.details textarea.details-title', 'Projet Alpha révisé\uE007');
    await until(
      () => storedTask(IDS.alpha),
      (t) => t?.title === 'Projet Alpha révisé',
      'the new title',
    );

    await app.type('aside.details textarea.details-description', 'Notes de cadrage');
    await app.click('aside.details .details-box-title');
    await until(
      () => storedTask(IDS.alpha),
      (t) => t?.description === 'Notes de cadrage',
      'the description',
    );
  });

  test('an end date before the start date is refused, and stays typed beside its message', async () => {
    await typeDate('Date de début', '10/04/2026');
    await until(
      () => storedTask(IDS.alpha),
      (t) => t?.startDate === '2026-04-10',
      'the start date',
    );
    await typeDate('Date de fin', '09/04/2026');
    await app.waitFor(`document.querySelector('aside.details .box-error') !== null`);
    expect(await textOf(app, 'aside.details .box-error')).toBe(
      'La date de fin doit être postérieure à la date de début.',
    );
    await sleep(300);
    expect((await storedTask(IDS.alpha))?.endDate).toBeNull();
    expect(
      await app.execute(`return document.querySelector('aside.details input[aria-label="Date de fin"]').value`),
    ).toBe('09/04/2026');
  });

  test('moving a sub-task under another project moves its folder with the files inside, and its sessions', async () => {
    await select(IDS.alpha, IDS.mockup);
    // From the keyboard: the list opens with the focus in its filter, Enter takes the first match.
    await app.click('aside.details [role="combobox"][title^="Déplacer la tâche"]');
    await app.waitFor(`document.activeElement?.classList.contains('listbox-filter')`);
    await app.keys('beta\uE007');
    await until(
      async () => existsSync(taches(IDS.beta, IDS.mockup, IDS.detail, 'notes.txt')),
      Boolean,
      'the moved folder',
    );
    expect(existsSync(taches(IDS.alpha, IDS.mockup))).toBe(false);
    expect(await readFile(taches(IDS.beta, IDS.mockup, IDS.detail, 'notes.txt'), 'utf8')).toBe('à garder');

    const tasks = await until(
      storedTasks,
      (ts) => ts.find((t) => t.id === IDS.mockup)?.parentId === IDS.beta,
      'the saved move',
    );
    const beta = tasks.find((t) => t.id === IDS.beta) as unknown as {
      sessions: { subSessions: { taskId: string }[] }[];
    };
    expect(beta.sessions.flatMap((s) => s.subSessions.map((x) => x.taskId))).toEqual([IDS.mockup]);
    expect(await textOf(app, 'aside.details .breadcrumb')).toContain('Projet Beta');
    expect(await textOf(app, 'aside.details .sessions-link')).toContain('1 sous-session');
  });

  test('archive, restore and delete keep the folders on disk', async () => {
    await select(IDS.beta);
    await app.click('aside.details button[title="Archiver (avec 2 sous-tâche(s))"]');
    await app.waitFor(`!document.querySelector('aside.details')`);
    await until(
      () => storedTask(IDS.detail),
      (t) => t?.archived === true,
      'the archived descendants',
    );

    await clickText(app, '.nav-item', 'Archives');
    await select(IDS.beta);
    await app.click('aside.details button[title="Restaurer"]');
    await until(
      () => storedTask(IDS.beta),
      (t) => t?.archived === false,
      'the restored task',
    );
    await clickText(app, '.nav-item', 'Tâches');

    await select(IDS.beta, IDS.mockup, IDS.detail);
    await app.click('aside.details button[title="Supprimer la sous-tâche"]');
    await dialogShown();
    await app.click('.modal .btn-danger');
    await app.waitFor(
      `document.querySelector('aside.details .details-id')?.textContent === ${JSON.stringify(IDS.mockup)}`,
    );
    await until(
      async () => (await storedTasks()).some((t) => t.id === IDS.detail),
      (present) => !present,
      'the deletion',
    );
    expect(existsSync(taches(IDS.beta, IDS.mockup, IDS.detail, 'notes.txt'))).toBe(true);
  });
});

describe('task form in the program', () => {
  test('a new task and its sub-tasks get their folders, nested under the task', async () => {
    await app.click('button[title="Créer une tâche (C)"]');
    await dialogShown();
    await app.type('.modal input[placeholder="Que faut-il faire ?"]', 'Salon 2027');
    const entry = '.modal input[placeholder="Ajouter une sous-tâche (Entrée pour l\'ajouter à la liste)"]';
    await app.type(entry, 'Stand\uE007');
    await app.type(entry, 'Affiches\uE007');
    await app.click('.modal .btn-primary');
    await app.waitFor(
      `!document.querySelector('.modal') && document.querySelector('aside.details textarea.details-title')?.value === 'Salon 2027'`,
    );

    const tasks = await until(storedTasks, (ts) => ts.some((t) => t.title === 'Affiches'), 'the saved sub-tasks');
    const task = tasks.find((t) => t.title === 'Salon 2027')!;
    const subs = tasks.filter((t) => t.parentId === task.id);
    expect(subs.map((t) => t.title)).toEqual(['Stand', 'Affiches']);
    for (const sub of subs) {
      await until(async () => existsSync(taches(task.id, sub.id)), Boolean, `the folder of ${sub.title}`);
    }
  });
});
