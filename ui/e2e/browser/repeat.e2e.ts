// Repeating tasks in Chromium: finishing one from the board (a drop on the column, on a card, Alt+→), from a
// row's picker and from the details panel makes one next occurrence, taken back by one undo; setting the
// rule from the keyboard; the repeat mark of every view.
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { dragOnto, fixtureDocument, lastSaved } from './view-fixtures';

const suite = useBrowserSuite();
const weekly = { every: 1, unit: 'week' } as const;

// A weekly task due Monday 5 January 2026, with a sub-task; a done task beside it, and one undated.
const tasks = [
  { id: 'AAAAAA', title: 'Rapport', status: 'inprogress' as const, endDate: '2026-01-05', repeat: weekly, order: 0 },
  { id: 'A1A1A1', title: 'Chiffres', parentId: 'AAAAAA', status: 'done' as const, order: 0 },
  { id: 'BBBBBB', title: 'Fait', status: 'done' as const, order: 1 },
  { id: 'CCCCCC', title: 'Arrosage', repeat: { every: 3, unit: 'day' } as const, order: 2 },
];

async function open(view = 'board'): Promise<Page> {
  const page = await suite.open({ document: fixtureDocument(tasks, [], view) });
  await page.waitForSelector(view === 'board' ? '.board' : '.content');
  return page;
}

const column = (page: Page, index: number) => page.locator('.board-column').nth(index);
const card = (page: Page, title: string) =>
  page.locator('.card', { has: page.locator('.card-title', { hasText: new RegExp(`^${title}$`) }) });
const original = (page: Page) => page.locator('.card[data-nav-id="AAAAAA"]');
const columnTitles = (page: Page, index: number) => column(page, index).locator('.card-title').allTextContents();
const stored = async (page: Page) => (await lastSaved(page)).tasks as any[];
const titled = async (page: Page, title: string) => (await stored(page)).filter((t) => t.title === title);
const nextMonday = `lundi 12 janvier${new Date().getFullYear() === 2026 ? '' : ' 2026'}`;

// The occurrences of "Rapport" on disk as [status, end date], and the sub-tasks under the new one.
async function reports(page: Page) {
  const all = await stored(page);
  const found = all.filter((t) => t.title === 'Rapport');
  const next = found.find((t) => t.id !== 'AAAAAA');
  const subs = next ? all.filter((t) => t.parentId === next.id).map((t) => [t.title, t.status]) : [];
  return { occurrences: found.map((t) => [t.status, t.endDate]), subs };
}

const finished = {
  occurrences: [
    ['done', '2026-01-05'],
    ['todo', '2026-01-12'],
  ],
  subs: [['Chiffres', 'todo']],
};
const unfinished = { occurrences: [['inprogress', '2026-01-05']], subs: [] };

async function expectOneUndoTakesItBack(page: Page, undo: () => Promise<unknown>) {
  await expect.poll(() => reports(page)).toEqual(finished);
  expect(await page.locator('.toast > span').textContent()).toBe(`Tâche terminée — prochaine le ${nextMonday}`);
  await undo();
  await expect.poll(() => reports(page)).toEqual(unfinished);
}

describe('finishing a repeating task', () => {
  it('dropped on "Terminé": it comes back in "À faire" for next week with its sub-task; one Ctrl+Z removes it', async () => {
    const page = await open();
    await dragOnto(page, original(page), column(page, 2).locator('.board-cards'), 'middle');
    expect(await columnTitles(page, 0)).toEqual(['Rapport', 'Arrosage']);
    expect(await columnTitles(page, 2)).toEqual(['Rapport', 'Fait']);
    await expectOneUndoTakesItBack(page, () => page.keyboard.press('Control+z'));
    expect(await columnTitles(page, 0)).toEqual(['Arrosage']);
  });

  it('dropped on a done card: the place first, then the finish, which the toast\'s "Annuler" takes back', async () => {
    const page = await open();
    await dragOnto(page, original(page), card(page, 'Fait'), 'lower');
    await expectOneUndoTakesItBack(page, () => page.locator('.toast-action').click());
    // The place stays, an undo step of its own.
    expect((await stored(page)).map((t) => [t.title, t.order])).toEqual([
      ['Rapport', 1],
      ['Chiffres', 0],
      ['Fait', 0],
      ['Arrosage', 2],
    ]);
  });

  it('moved with Alt+→ from "En cours" into "Terminé"', async () => {
    const page = await open();
    await original(page).focus();
    await page.keyboard.press('Alt+ArrowRight');
    await expectOneUndoTakesItBack(page, () => page.keyboard.press('Control+z'));
  });

  it("chosen in the details panel's status list", async () => {
    const page = await open('list');
    await page.locator('.issue-table .cell-title', { hasText: 'Rapport' }).click();
    await page.locator('.details-fields [role="combobox"][aria-label="Statut"]').click();
    await page.getByRole('option', { name: 'Terminé' }).click();
    await expectOneUndoTakesItBack(page, () => page.locator('.toast-action').click());
  });

  it("chosen in a row's status list; an undated task is due the rule's step after today", async () => {
    const page = await open('list');
    const row = (title: string) => page.locator('.issue-table tbody tr', { hasText: title }).first();
    await row('Rapport').locator('[role="combobox"][aria-label="Statut"]').click();
    await page.getByRole('option', { name: 'Terminé' }).click();
    await expectOneUndoTakesItBack(page, () => page.locator('.toast-action').click());

    await row('Arrosage').locator('[role="combobox"][aria-label="Statut"]').click();
    await page.getByRole('option', { name: 'Terminé' }).click();
    const due = await page.evaluate(() => {
      const d = new Date();
      d.setDate(d.getDate() + 3);
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    await expect
      .poll(async () => (await titled(page, 'Arrosage')).map((t) => [t.status, t.endDate]))
      .toEqual([
        ['done', null],
        ['todo', due],
      ]);
  });
});

describe('"Répéter" in the details panel', () => {
  it('is set from the keyboard alone: the list, then the number field beside it', async () => {
    const page = await open('list');
    await page.locator('.issue-table .cell-title', { hasText: 'Arrosage' }).click();
    const picker = page.locator('.details-fields [role="combobox"][aria-label="Répéter"]');
    await picker.focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('End'); // "Tous les … ans"
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await titled(page, 'Arrosage'))[0].repeat).toEqual({ every: 3, unit: 'year' });
    expect(await picker.textContent()).toBe('Tous les 3 ans');
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe("Nombre d'années");
    await page.keyboard.press('Control+a');
    await page.keyboard.type('10');
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await titled(page, 'Arrosage'))[0].repeat).toEqual({ every: 10, unit: 'year' });
    await picker.focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Home'); // "Jamais"
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await titled(page, 'Arrosage'))[0].repeat).toBeNull();
    expect(await page.locator('.details-fields input.repeat-every').count()).toBe(0);
  });
});

describe('the repeat mark', () => {
  const marks = (scope: Locator) =>
    scope.locator('.repeat-mark').evaluateAll((all) => all.map((m) => m.getAttribute('title')));
  const both = ['Se répète : chaque semaine', 'Se répète : tous les 3 jours'];

  it('names the rule on rows, cards and chips of every view', async () => {
    const page = await open('list');
    expect(await marks(page.locator('.issue-table'))).toEqual(both);
    expect(await page.locator('.issue-table .repeat-mark').first().getAttribute('aria-label')).toBe(both[0]);
    await page.locator('.view-tab', { hasText: 'Tableau' }).click();
    expect((await marks(page.locator('.board'))).sort()).toEqual(both);
    await page.locator('.view-tab', { hasText: 'Groupes' }).click();
    await page.locator('.group-section-header').first().waitFor();
    expect(await marks(page.locator('.content'))).toEqual(both);
    await page.locator('.view-tab', { hasText: 'Chronologie' }).click();
    await page.waitForSelector('.tl-row, .chip');
    expect((await marks(page.locator('.content'))).sort()).toEqual(both);
  });
});
