// The page of the day in Chromium: its rows and their pickers, the keyboard, the details panel, a search typed
// there.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { dayFromToday, fixtureDocument } from './view-fixtures';

const suite = useBrowserSuite();

const doc = fixtureDocument(
  [
    { id: 'P00001', title: 'Parent sans date' },
    { id: 'S00001', title: 'Sous-tâche en retard', parentId: 'P00001', endDate: dayFromToday(-4) },
    { id: 'T00001', title: 'Du jour', endDate: dayFromToday(0), importance: 2 },
    { id: 'T00002', title: 'Du jour urgente', endDate: dayFromToday(0), importance: 5 },
    { id: 'F00001', title: 'Demain', endDate: dayFromToday(1) },
  ],
  [],
  'list',
);

const count = (page: Page) => page.locator('.sidebar .nav-item', { hasText: "Aujourd'hui" }).locator('.nav-count');
const rowIds = (page: Page) =>
  page.locator('.today-list tr[data-task-id]').evaluateAll((rows) => rows.map((row) => row.dataset.taskId));

describe('the page of the day', () => {
  it('lists the late tasks, sub-tasks included, then those of the day; a row done leaves it', async () => {
    const page = await suite.open({ document: doc });
    expect(await count(page).textContent()).toBe('3');
    await page.locator('.sidebar .nav-item', { hasText: "Aujourd'hui" }).click();
    expect(await page.locator('.today-section-title').allTextContents()).toEqual(['En retard 1', "Aujourd'hui 2"]);
    expect(await rowIds(page)).toEqual(['S00001', 'T00002', 'T00001']);
    // A sub-task is named with its parent, as in a search.
    expect(await page.locator('tr[data-task-id="S00001"] .parent-key').textContent()).toBe('Parent sans date /');

    // From the keyboard: the row done leaves, and the focus goes to the row in its place.
    await page.locator('tr[data-task-id="T00002"] [role="combobox"][aria-label="Statut"]').focus();
    await page.keyboard.press('Enter');
    await page.waitForSelector('[role="listbox"]');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => rowIds(page)).toEqual(['S00001', 'T00001']);
    expect(await count(page).textContent()).toBe('2');
    expect(await page.evaluate(() => (document.activeElement as HTMLElement).dataset.taskId)).toBe('T00001');
  });

  it('is walked with the arrows, opens the details panel with Enter, and a search shows the tasks', async () => {
    const page = await suite.open({ document: doc });
    await page.locator('.sidebar .nav-item', { hasText: "Aujourd'hui" }).click();
    await page.locator('tr[data-task-id="S00001"]').focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    expect(await page.locator('.details .details-title').inputValue()).toBe('Du jour');

    await page.locator('#global-search').fill('Demain');
    expect(await page.locator('h1').textContent()).toBe('Tâches');
    expect(await page.locator('.issue-table tr[data-task-id]').evaluateAll((rows) => rows.length)).toBe(1);
  });
});
