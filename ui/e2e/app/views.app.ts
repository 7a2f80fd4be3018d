// The main flow of the frame in the real program, on the example data of a first start: sections,
// views, search, group filter, a picker, drag ordering, undo and redo; every change reaches data.json.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { clickText, textOf } from './page';

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

const SITE = 'Refonte du site web vitrine';
const SALON = 'Organisation du salon professionnel';
const DOC = 'Rédaction de la documentation produit';

let app: App;
beforeAll(async () => {
  app = await startApp();
  await app.waitFor(`document.querySelectorAll('.issue-table tbody tr').length === 3`, { timeoutMs: 30_000 });
});
afterAll(closeAllApps);

const textsOf = (css: string) =>
  app.execute<string[]>(`return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent)`, css);
const titles = () => textsOf('.issue-table tbody .cell-title');
const rowOf = (title: string) =>
  app.execute<string>(
    `return [...document.querySelectorAll('.issue-table tbody tr')].find((r) => r.querySelector('.cell-title').textContent === arguments[0]).dataset.taskId`,
    title,
  );

// The stored document, once it satisfies `ok` (saves complete after the change).
async function storedWhen(ok: (doc: any) => boolean, what: string) {
  const deadline = Date.now() + 15_000;
  while (Date.now() < deadline) {
    const doc = await app
      .readData()
      .then(JSON.parse)
      .catch(() => null);
    if (doc && ok(doc)) return doc;
    await sleep(100);
  }
  throw new Error(`data.json never showed ${what}`);
}

const pressCtrl = (key: string, shift = false) =>
  app.execute(
    `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: arguments[0], ctrlKey: true, shiftKey: arguments[1], bubbles: true, cancelable: true }))`,
    key,
    shift,
  );

describe('frame in the program', () => {
  test('starts on the example projects with the data folder as tooltip', async () => {
    expect(await titles()).toEqual([SITE, SALON, DOC]);
    expect(await textOf(app, '.content-header h1')).toBe('Tâches');
    expect(await textsOf('.sidebar .nav-count')).toEqual(['3', '0', '0', '9', '1', '1', '1']);
    await app.waitFor(`document.querySelector('.sidebar-footer .nav-item').title.endsWith('data')`);
  });

  test('sections, views and the group filter', async () => {
    await clickText(app, '.sidebar .nav-item', 'Archives');
    expect(await textOf(app, '.empty h2')).toBe('Aucune tâche archivée');
    await clickText(app, '.sidebar .nav-item', 'Tâches');
    await clickText(app, '.view-tab', 'Tableau');
    await storedWhen((doc) => doc.settings.lastView === 'board', 'the board as last view');
    await clickText(app, '.view-tab', 'Liste');
    await clickText(app, '.group-item', 'Produit');
    expect(await textOf(app, '.content-header h1')).toBe('Produit');
    expect(await titles()).toEqual([DOC]);
    await clickText(app, '.group-item', 'Produit');
    expect(await titles()).toEqual([SITE, SALON, DOC]);
  });

  test('search narrows the list at each key stroke', async () => {
    await app.type('#global-search', 'kakémono');
    expect(await titles()).toEqual(['Kakémono et affiches']);
    expect(await textOf(app, '.list-footer')).toBe('1 tâche');
    await app.keys('\uE00C'); // Escape
    expect(await titles()).toEqual([SITE, SALON, DOC]);
  });

  test('a picker changes the status in place, saved to disk, undone and redone from the keyboard', async () => {
    const id = await rowOf(SALON);
    // From the keyboard: Enter opens the themed list, ↓ moves to "Terminé", Enter chooses.
    await app.execute(
      `document.querySelector('tr[data-task-id="' + arguments[0] + '"] [role="combobox"][aria-label="Statut"]').focus()`,
      id,
    );
    await app.keys('\uE007');
    await app.waitFor(`document.querySelector('[role="listbox"]') !== null`);
    await app.keys('\uE015\uE007');
    expect(await textOf(app, `tr[data-task-id="${id}"] .lozenge`)).toBe('Terminé');
    expect(await app.findAll('tr.selected')).toHaveLength(0);
    await storedWhen((doc) => doc.tasks.find((t: any) => t.id === id).status === 'done', 'the new status');

    await pressCtrl('z');
    expect(await textOf(app, `tr[data-task-id="${id}"] .lozenge`)).toBe('En cours');
    expect(await textOf(app, '.toast > span')).toBe('Action annulée');
    await storedWhen((doc) => doc.tasks.find((t: any) => t.id === id).status === 'inprogress', 'the undone status');
    await pressCtrl('Z', true);
    expect(await textOf(app, '.toast > span')).toBe('Action rétablie');
    await storedWhen((doc) => doc.tasks.find((t: any) => t.id === id).status === 'done', 'the redone status');
  });

  test('dragging rows reorders the top-level tasks', async () => {
    const [site, doc] = [await rowOf(SITE), await rowOf(DOC)];
    await app.drag(`tr[data-task-id="${site}"]`, `tr[data-task-id="${doc}"]`, 'after');
    expect(await titles()).toEqual([SALON, DOC, SITE]);
    await storedWhen((d) => d.tasks.find((t: any) => t.id === site).order === 2, 'the new order');
  });
});
