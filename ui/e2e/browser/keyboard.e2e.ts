// The program driven by the keyboard alone in Chromium: reaching a task in every view, opening it,
// changing its status, moving it, and opening and closing each dialog.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { documentOf, march, sessionRecord, taskRecord } from '../fixtures/journal-document';
import { dayFromToday, fixtureDocument, lastSaved } from './view-fixtures';

const suite = useBrowserSuite();

const tree = (lastView: string) =>
  fixtureDocument(
    [
      { id: 'AAAAAA', title: 'Alpha', status: 'todo' },
      { id: 'BBBBBB', title: 'Bravo', status: 'todo' },
      { id: 'CCCCCC', title: 'Charlie', status: 'inprogress' },
      { id: 'A10000', title: 'Alpha un', parentId: 'AAAAAA', order: 0 },
      { id: 'A20000', title: 'Alpha deux', parentId: 'AAAAAA', order: 1 },
    ],
    [{ id: 'g-web', name: 'Site web', color: '#0C66E4' }],
    lastView,
  );

// What has the focus: its item id, else its text or accessible name.
const focused = (page: Page) =>
  page.evaluate(() => {
    const e = document.activeElement as HTMLElement | null;
    if (!e || e === document.body) return 'body';
    return (
      e.dataset.navId ?? e.getAttribute('aria-label') ?? e.getAttribute('title') ?? e.textContent?.trim() ?? e.tagName
    );
  });
const focusedRowTitle = (page: Page) =>
  page.evaluate(
    () =>
      document.activeElement?.querySelector('.cell-title, .card-title, .group-row-title, .tl-title')?.textContent ??
      null,
  );
const press = async (page: Page, ...keys: string[]) => {
  for (const key of keys) await page.keyboard.press(key);
};
const titles = async (page: Page) => page.locator('.issue-table tbody tr .cell-title').allTextContents();
const tabStops = (page: Page, selector: string) => page.locator(`${selector}[tabindex="0"]`).count();

// Tabs from the view tabs into the view's items (past the list's sortable headers), as a user coming from the header does.
async function tabIntoView(page: Page) {
  await page.locator('.view-tab.active').focus();
  for (let i = 0; i < 12; i++) {
    await press(page, 'Tab');
    if (await page.evaluate(() => (document.activeElement as HTMLElement | null)?.dataset.navId !== undefined)) return;
  }
  throw new Error('Tab never reached an item of the view');
}

describe('list by keyboard', () => {
  it('is one Tab stop whose arrows walk, unfold and fold the tree, and whose Enter opens the panel', async () => {
    const page = await suite.open({ document: tree('list') });
    await tabIntoView(page);
    expect(await focusedRowTitle(page)).toBe('Alpha');
    expect(await tabStops(page, '.issue-table tr')).toBe(1);
    await press(page, 'ArrowDown');
    expect(await focusedRowTitle(page)).toBe('Bravo');
    await press(page, 'End');
    expect(await focusedRowTitle(page)).toBe('Charlie');
    await press(page, 'Home', 'ArrowRight');
    expect(await titles(page)).toEqual(['Alpha', 'Alpha un', 'Alpha deux', 'Bravo', 'Charlie']);
    await press(page, 'ArrowRight'); // already unfolded: to the first sub-task
    expect(await focusedRowTitle(page)).toBe('Alpha un');
    await press(page, 'ArrowDown', 'ArrowLeft'); // from a sub-task to its parent
    expect(await focusedRowTitle(page)).toBe('Alpha');
    await press(page, 'ArrowLeft');
    expect(await titles(page)).toEqual(['Alpha', 'Bravo', 'Charlie']);
    // The row's own controls are not Tab stops: Tab leaves the list.
    await press(page, 'Tab');
    expect(await page.evaluate(() => !!document.activeElement?.closest('.issue-table'))).toBe(false);
    await press(page, 'Shift+Tab');
    expect(await focusedRowTitle(page)).toBe('Alpha');

    await press(page, 'ArrowDown', 'Enter');
    await page.waitForSelector('.details');
    expect(await page.locator('.details-title').inputValue()).toBe('Bravo');
    expect(await focusedRowTitle(page)).toBe('Bravo');
    // Into the panel, to its status picker: open it, go one entry down and choose, one undo step.
    const picker = page.locator('.details .status-cell [role="combobox"]');
    for (let i = 0; i < 40 && !(await picker.evaluate((e) => e === document.activeElement)); i++)
      await press(page, 'Tab');
    await press(page, 'Enter', 'ArrowDown', 'Enter');
    await expect
      .poll(async () => (await lastSaved(page)).tasks.find((t: { id: string }) => t.id === 'BBBBBB').status)
      .toBe('inprogress');
    // Escape outside a field closes the panel and puts the focus back on the row.
    await page.locator('.details button[title="Fermer (Échap)"]').focus();
    await press(page, 'Escape');
    await page.waitForSelector('.details', { state: 'detached' });
    expect(await focusedRowTitle(page)).toBe('Bravo');
    expect(await page.evaluate(() => document.activeElement?.matches(':focus-visible'))).toBe(true);
  });

  it('moves a row among its siblings with Alt+↑/↓, one undo step each, and refuses a change of parent like a drop', async () => {
    const page = await suite.open({ document: tree('list') });
    await tabIntoView(page);
    await press(page, 'Alt+ArrowDown');
    await expect.poll(() => titles(page)).toEqual(['Bravo', 'Alpha', 'Charlie']);
    expect(await focusedRowTitle(page)).toBe('Alpha');
    await press(page, 'Alt+ArrowDown');
    await expect.poll(() => titles(page)).toEqual(['Bravo', 'Charlie', 'Alpha']);
    await press(page, 'Control+z');
    await expect.poll(() => titles(page)).toEqual(['Bravo', 'Alpha', 'Charlie']);
    expect(await focusedRowTitle(page)).toBe('Alpha'); // the row put back by the undo keeps the focus
    // The first sub-task has its parent above it: moving it there is refused with the drop's message.
    await page.locator('.issue-table tr', { hasText: 'Alpha' }).first().focus();
    await press(page, 'ArrowRight', 'ArrowDown');
    expect(await focusedRowTitle(page)).toBe('Alpha un');
    await press(page, 'Alt+ArrowUp');
    await expect
      .poll(() => page.locator('.toast.error').textContent())
      .toContain('utilisez le champ « Tâche parente »');
    await press(page, 'Alt+ArrowDown');
    await expect.poll(() => titles(page)).toEqual(['Bravo', 'Alpha', 'Alpha deux', 'Alpha un', 'Charlie']);
    // Headers sort from the keyboard; a sorted table cannot be reordered by dragging, nor by keys.
    await page.locator('th', { hasText: 'Titre' }).focus();
    await press(page, 'Enter');
    expect(await page.locator('th', { hasText: 'Titre' }).getAttribute('aria-sort')).toBe('ascending');
    await page.locator('.issue-table tr', { hasText: 'Bravo' }).focus();
    const before = await titles(page);
    await press(page, 'Alt+ArrowUp');
    expect(await titles(page)).toEqual(before);
  });

  it('keeps the focused row drawn and focused in a windowed list, and reaches the last row', async () => {
    const tasks = Array.from({ length: 600 }, (_, i) => ({
      id: `F${String(i).padStart(5, '0')}`,
      title: `Tâche ${i}`,
    }));
    const page = await suite.open({ document: fixtureDocument(tasks, [], 'list') });
    await tabIntoView(page);
    expect(await focusedRowTitle(page)).toBe('Tâche 0');
    await page.locator('.content-view').evaluate((e) => (e.scrollTop = e.scrollHeight));
    await expect.poll(() => page.locator('.issue-table .cell-title', { hasText: 'Tâche 599' }).count()).toBe(1);
    expect(await focusedRowTitle(page)).toBe('Tâche 0');
    await press(page, 'ArrowDown');
    expect(await focusedRowTitle(page)).toBe('Tâche 1');
    await expect.poll(() => page.locator('.content-view').evaluate((e) => e.scrollTop < 200)).toBe(true);
    await press(page, 'End');
    expect(await focusedRowTitle(page)).toBe('Tâche 599');
    // Tab leaves the list; a redraw of the window afterwards (a scroll) does not take the focus back.
    await press(page, 'Tab');
    await page.locator('.content-view').evaluate((e) => (e.scrollTop -= 2000));
    await page.waitForTimeout(100);
    expect(await page.evaluate(() => !!document.activeElement?.closest('.issue-table'))).toBe(false);
    await page.locator('.content-view').evaluate((e) => (e.scrollTop = e.scrollHeight));
    await press(page, 'Shift+Tab');
    expect(await focusedRowTitle(page)).toBe('Tâche 599');
  });
});

describe('sub-tasks of the panel by keyboard', () => {
  it('are one Tab stop, move with Alt+↓ like a drop and open with Enter', async () => {
    const page = await suite.open({ document: tree('list') });
    await page.locator('.issue-table tr', { hasText: 'Alpha' }).first().click();
    const rows = page.locator('.subtask-row');
    await rows.first().waitFor();
    expect(await tabStops(page, '.subtask-row')).toBe(1);
    await rows.first().focus();
    await press(page, 'Alt+ArrowDown');
    await expect
      .poll(() => page.locator('.subtask-row .subtask-title').allTextContents())
      .toEqual(['Alpha deux', 'Alpha un']);
    expect(await page.evaluate(() => document.activeElement?.textContent)).toContain('Alpha un');
    await press(page, 'Home', 'Enter');
    await expect.poll(() => page.locator('.details-title').inputValue()).toBe('Alpha deux');
    // The new panel has the focus; Escape closes it and goes back to the row the first panel came from.
    expect(await page.evaluate(() => document.activeElement?.matches('aside.details'))).toBe(true);
    await press(page, 'Escape');
    await page.waitForSelector('.details', { state: 'detached' });
    expect(await focusedRowTitle(page)).toBe('Alpha');
  });
});

describe('board by keyboard', () => {
  it('walks the columns, opens a card with Enter and moves it a column with Alt+←/→ (one undo step)', async () => {
    const page = await suite.open({ document: tree('board') });
    await tabIntoView(page);
    expect(await focusedRowTitle(page)).toBe('Alpha');
    expect(await tabStops(page, '.card')).toBe(1);
    await press(page, 'ArrowDown');
    expect(await focusedRowTitle(page)).toBe('Bravo');
    await press(page, 'ArrowRight');
    expect(await focusedRowTitle(page)).toBe('Charlie');
    await press(page, 'ArrowRight'); // the "Terminé" column is empty: the focus stays
    expect(await focusedRowTitle(page)).toBe('Charlie');
    await press(page, 'Alt+ArrowRight');
    await expect
      .poll(() => page.locator('.board-column').nth(2).locator('.card-title').allTextContents())
      .toEqual(['Charlie']);
    expect(await focusedRowTitle(page)).toBe('Charlie');
    // The save follows the frame that shows the move.
    await expect
      .poll(async () => (await lastSaved(page)).tasks.find((t: { id: string }) => t.id === 'CCCCCC').status)
      .toBe('done');
    await press(page, 'Alt+ArrowLeft', 'Alt+ArrowLeft');
    await expect
      .poll(() => page.locator('.board-column').nth(0).locator('.card-title').allTextContents())
      .toEqual(['Alpha', 'Bravo', 'Charlie']);
    await press(page, 'Control+z');
    await expect
      .poll(() => page.locator('.board-column').nth(1).locator('.card-title').allTextContents())
      .toEqual(['Charlie']);
    await page.locator('.card', { hasText: 'Bravo' }).focus();
    await press(page, 'Enter');
    await page.waitForSelector('.details');
    expect(await page.locator('.details-title').inputValue()).toBe('Bravo');
  });
});

describe('groups view and timeline by keyboard', () => {
  it('takes the section headers as the top of the tree', async () => {
    const doc = tree('groups');
    doc.tasks[0].groupId = 'g-web';
    const page = await suite.open({ document: doc });
    await tabIntoView(page);
    expect(await focused(page)).toBe('section:g-web');
    await press(page, 'ArrowDown'); // the header's create button, then its rows
    expect(await focused(page)).toBe('create:g-web');
    await press(page, 'ArrowDown');
    expect(await focusedRowTitle(page)).toBe('Alpha');
    await press(page, 'ArrowRight', 'ArrowDown');
    expect(await focusedRowTitle(page)).toBe('Alpha un');
    await press(page, 'ArrowLeft', 'ArrowLeft', 'ArrowLeft'); // to Alpha, fold it, to the header
    expect(await focused(page)).toBe('section:g-web');
    await press(page, 'ArrowLeft'); // folds the section
    expect(await page.locator('.group-row', { hasText: 'Alpha' }).count()).toBe(0);
    await press(page, 'ArrowDown', 'ArrowDown');
    expect(await focused(page)).toBe('section:__none');
    await press(page, 'ArrowRight'); // open: past the create button, to the first row
    expect(await focusedRowTitle(page)).toBe('Bravo');
    await press(page, 'Enter');
    await page.waitForSelector('.details');
    expect(await page.locator('.details-title').inputValue()).toBe('Bravo');
  });

  it('walks the labels of the chart, then the undated chips', async () => {
    const doc = fixtureDocument(
      [
        { id: 'AAAAAA', title: 'Datée', endDate: dayFromToday(2) },
        { id: 'BBBBBB', title: 'Aussi datée', startDate: dayFromToday(4) },
        { id: 'CCCCCC', title: 'Sans date' },
      ],
      [],
      'timeline',
    );
    const page = await suite.open({ document: doc });
    await tabIntoView(page);
    expect(await focused(page)).toBe('AAAAAA');
    await press(page, 'ArrowDown', 'ArrowDown');
    expect(await focused(page)).toBe('CCCCCC');
    await press(page, 'ArrowUp', 'Enter');
    await page.waitForSelector('.details');
    expect(await page.locator('.details-title').inputValue()).toBe('Aussi datée');
  });
});

describe('long views by keyboard', () => {
  const many = (n: number, dated: boolean) =>
    Array.from({ length: n }, (_, i) => ({
      id: `F${String(i).padStart(5, '0')}`,
      title: `Tâche ${i}`,
      endDate: dated ? dayFromToday(i % 30) : null,
    }));

  it('the timeline keeps its focused label through a far scroll and reaches the last one', async () => {
    const page = await suite.open({ document: fixtureDocument(many(400, true), [], 'timeline') });
    await tabIntoView(page);
    const first = await focused(page);
    await page.locator('.timeline-scroll').evaluate((e) => (e.scrollTop = e.scrollHeight));
    await expect.poll(() => page.locator('.tl-row').last().locator('.tl-title').textContent()).not.toBe('Tâche 0');
    expect(await focused(page)).toBe(first);
    await press(page, 'End');
    const last = await focused(page);
    expect(last).not.toBe(first);
    expect(
      await page.evaluate(() => {
        const box = document.activeElement!.getBoundingClientRect();
        const area = document.querySelector('.timeline-scroll')!.getBoundingClientRect();
        return box.top >= area.top && box.bottom <= area.bottom;
      }),
    ).toBe(true);
  });

  it('a board column draws down to its last card for End', async () => {
    const page = await suite.open({ document: fixtureDocument(many(100, false), [], 'board') });
    await tabIntoView(page);
    await press(page, 'End');
    expect(await focusedRowTitle(page)).toBe('Tâche 99');
  });
});

describe('journal by keyboard', () => {
  it("opens a session's history with Enter and keeps the focus on that session", async () => {
    const doc = documentOf([
      taskRecord('A00001', {
        title: 'Projet',
        sessions: [sessionRecord(march(3), ['Premier point']), sessionRecord(march(4), ['Second point'])],
      }),
    ]);
    const page = await suite.open({ document: doc });
    await page.locator('.nav-item', { hasText: 'Sessions' }).click();
    const rows = page.locator('.commit-row.clickable');
    await rows.first().waitFor();
    await rows.first().focus();
    await press(page, 'ArrowDown');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toContain('Premier point');
    await press(page, 'Enter');
    await page.waitForSelector('.history-header');
    await expect.poll(() => page.evaluate(() => document.activeElement?.classList.contains('expanded'))).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.textContent)).toContain('Premier point');
    // The row's actions, shown under the pointer, are the next Tab stops; the delete confirmation gives the
    // focus back to its button.
    await press(page, 'Tab');
    expect(await focused(page)).toBe('Modifier');
    await press(page, 'Tab', 'Enter');
    const confirm = page.locator('[role="dialog"][aria-label="Supprimer cette session ?"]');
    await confirm.waitFor();
    await press(page, 'Escape');
    await confirm.waitFor({ state: 'detached' });
    expect(await focused(page)).toBe('Supprimer');
    expect(await page.evaluate(() => getComputedStyle(document.activeElement!).visibility)).toBe('visible');
  });
});
