// The board in Chromium: columns, cards, drops on cards and on columns, sub-task links.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { dragOnto, fixtureDocument, lastSaved } from './view-fixtures';

const suite = useBrowserSuite();

const groups = [{ id: 'g-web', name: 'Site web', color: '#0C66E4' }];
// Four top-level tasks and one sub-task of B.
const tasks = [
  { id: 'AAAAAA', title: 'Alpha', status: 'todo' as const, order: 0, groupId: 'g-web' },
  { id: 'BBBBBB', title: 'Bravo', status: 'inprogress' as const, order: 1, endDate: '2020-01-02' },
  { id: 'CCCCCC', title: 'Charlie', status: 'inprogress' as const, order: 2 },
  { id: 'DDDDDD', title: 'Delta', status: 'todo' as const, order: 3 },
  { id: 'B1B1B1', title: 'Bravo un', parentId: 'BBBBBB', status: 'done' as const, order: 0 },
];

async function openBoard(): Promise<Page> {
  const errors: string[] = [];
  const page = await suite.open({ document: fixtureDocument(tasks, groups), errors });
  await page.waitForSelector('.board');
  return page;
}

const column = (page: Page, index: number) => page.locator('.board-column').nth(index);
const card = (page: Page, title: string) =>
  page.locator('.card', { has: page.locator('.card-title', { hasText: new RegExp(`^${title}$`) }) });
const columnTitles = (page: Page, index: number) => column(page, index).locator('.card-title').allTextContents();

async function orderOf(page: Page): Promise<Record<string, [string, number]>> {
  const doc = await lastSaved(page);
  return Object.fromEntries(doc.tasks.map((t: any) => [t.title, [t.status, t.order]]));
}

describe('board', () => {
  it('draws one column per status with its count, and the create button in "À faire" only', async () => {
    const page = await openBoard();
    const headers = await page.locator('.board-column-header').allTextContents();
    expect(headers.map((h) => h.replace(/\s+/g, ' ').trim())).toEqual(['À faire 2', 'En cours 2', 'Terminé 0']);
    expect(await columnTitles(page, 0)).toEqual(['Alpha', 'Delta']);
    expect(await page.locator('.board-create').count()).toBe(1);
    expect((await column(page, 0).locator('.board-create').textContent())?.trim()).toBe('Créer');
    // Group tag and end date only where the task has them.
    expect(await card(page, 'Alpha').locator('.card-tags .group-tag').textContent()).toBe('Site web');
    expect(await card(page, 'Bravo').locator('.card-tags .date.overdue').count()).toBe(1);
    expect(await card(page, 'Charlie').locator('.card-tags').count()).toBe(0);
  });

  it('drops a todo card after an inprogress sibling: status then place, each undone by its own Ctrl+Z', async () => {
    const page = await openBoard();
    await dragOnto(page, card(page, 'Alpha'), card(page, 'Charlie'), 'lower');
    expect(await columnTitles(page, 1)).toEqual(['Bravo', 'Charlie', 'Alpha']);
    await expect
      .poll(() => orderOf(page))
      .toMatchObject({
        Alpha: ['inprogress', 2],
        Bravo: ['inprogress', 0],
        Charlie: ['inprogress', 1],
        Delta: ['todo', 3],
      });
    await page.keyboard.press('Control+z');
    await expect.poll(() => orderOf(page)).toMatchObject({ Alpha: ['inprogress', 0], Delta: ['todo', 3] });
    await page.keyboard.press('Control+z');
    await expect.poll(() => orderOf(page)).toMatchObject({ Alpha: ['todo', 0] });
    expect(await columnTitles(page, 0)).toEqual(['Alpha', 'Delta']);
  });

  it('drops a card before a card of the same column when released on its upper half', async () => {
    const page = await openBoard();
    await dragOnto(page, card(page, 'Delta'), card(page, 'Alpha'), 'upper');
    expect(await columnTitles(page, 0)).toEqual(['Delta', 'Alpha']);
    await expect
      .poll(() => orderOf(page))
      .toMatchObject({ Delta: ['todo', 0], Alpha: ['todo', 1], Bravo: ['inprogress', 2] });
  });

  it('only changes the status when the card lands on a card of another parent', async () => {
    const page = await openBoard();
    await page.locator('#global-search').fill('bravo'); // the sub-task gets a card of its own during a search
    await dragOnto(page, card(page, 'Bravo'), card(page, 'Bravo un'), 'upper');
    await expect.poll(() => orderOf(page)).toMatchObject({ Bravo: ['done', 1], 'Bravo un': ['done', 0] });
  });

  it("drops on a column's free space: the status changes, and on its own column an undo step is still added", async () => {
    const page = await openBoard();
    await dragOnto(page, card(page, 'Charlie'), column(page, 2).locator('.board-cards'), 'middle');
    expect(await columnTitles(page, 2)).toEqual(['Charlie']);
    expect(await page.locator('.board-column.drag-over').count()).toBe(0);
    const before = (await lastSaved(page)).tasks.find((t: any) => t.title === 'Delta').updatedAt;
    await dragOnto(page, card(page, 'Delta'), column(page, 0).locator('.board-cards'), 'middle');
    await expect
      .poll(async () => (await lastSaved(page)).tasks.find((t: any) => t.title === 'Delta').updatedAt)
      .not.toBe(before);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    await expect.poll(() => orderOf(page)).toMatchObject({ Charlie: ['inprogress', 2] });
  });

  it('takes a drag made with the mouse, onto a card and onto a column', async () => {
    const page = await openBoard();
    const target = card(page, 'Charlie');
    const box = (await target.boundingBox())!;
    await card(page, 'Alpha').dragTo(target, { targetPosition: { x: box.width / 2, y: box.height * 0.8 } });
    await expect.poll(() => orderOf(page)).toMatchObject({ Alpha: ['inprogress', 2], Bravo: ['inprogress', 0] });
    await card(page, 'Bravo').dragTo(column(page, 2).locator('.board-cards'), { targetPosition: { x: 100, y: 300 } });
    await expect.poll(() => orderOf(page)).toMatchObject({ Bravo: ['done', 0] });
    expect(await page.locator('.drag-over, .drop-before, .drop-after').count()).toBe(0);
  });

  it('marks the column under a drag and the drop line on the card under the pointer', async () => {
    const page = await openBoard();
    const dataTransfer = await page.evaluateHandle(() => new DataTransfer());
    await card(page, 'Alpha').dispatchEvent('dragstart', { dataTransfer });
    const target = card(page, 'Charlie');
    const box = (await target.boundingBox())!;
    await target.dispatchEvent('dragover', { dataTransfer, clientX: box.x + 10, clientY: box.y + 2 });
    expect(await target.getAttribute('class')).toContain('drop-before');
    expect(await column(page, 1).getAttribute('class')).toBe('board-column drag-over');
    await target.dispatchEvent('dragover', { dataTransfer, clientX: box.x + 10, clientY: box.y + box.height - 2 });
    expect(await target.getAttribute('class')).toContain('drop-after');
    await card(page, 'Alpha').dispatchEvent('dragend', { dataTransfer });
    expect(await page.locator('.drop-before, .drop-after, .drag-over').count()).toBe(0);
  });

  it('unfolds the sub-task links of a card; clicking one selects the sub-task, not the card', async () => {
    const page = await openBoard();
    expect(await card(page, 'Alpha').locator('.subtask-toggle').count()).toBe(0);
    const toggle = card(page, 'Bravo').locator('.subtask-toggle');
    expect(await toggle.getAttribute('title')).toBe('Afficher les sous-tâches');
    await toggle.click();
    expect(await toggle.getAttribute('title')).toBe('Masquer les sous-tâches');
    expect(await page.locator('.card.selected').count()).toBe(0);
    await page.locator('.subtask-link', { hasText: 'Bravo un' }).click();
    await page.waitForSelector('.subtask-link.selected');
    expect(await page.locator('.card.selected').count()).toBe(0);
  });

  it('selects a card on click and opens the task form from the create button', async () => {
    const page = await openBoard();
    await card(page, 'Delta').click();
    await page.waitForSelector('.card.selected');
    expect(await page.locator('.card.selected .card-title').textContent()).toBe('Delta');
    await page.locator('.board-create').click();
    await page.waitForSelector('[role="dialog"]');
  });
});

describe('long board columns', () => {
  it('draws the cards of a long column as it is scrolled, the count giving them all', async () => {
    const many = Array.from({ length: 300 }, (_, i) => ({
      id: `T${String(i).padStart(5, '0')}`,
      title: `Carte ${i}`,
      order: i,
    }));
    const page = await suite.open({ document: fixtureDocument(many) });
    await page.waitForSelector('.card');
    const todo = column(page, 0);
    expect((await todo.locator('.board-column-header').textContent())?.replace(/\s+/g, ' ').trim()).toBe('À faire 300');
    expect(await todo.locator('.card').count()).toBeLessThan(300);
    for (let i = 0; i < 30 && (await todo.locator('.card').count()) < 300; i++) {
      await todo.locator('.board-cards').evaluate((el) => (el.scrollTop = el.scrollHeight));
      await page.waitForTimeout(50);
    }
    expect(await todo.locator('.card').count()).toBe(300);
    expect(await todo.locator('.card-title').last().textContent()).toBe('Carte 299');
  });
});
