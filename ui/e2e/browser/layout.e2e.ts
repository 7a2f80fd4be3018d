// The layout beside the details panel: at 1360×840 every view keeps what the user needs in the part of the
// window that the panel leaves; a wide window keeps the full sidebar and panel.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useBrowserSuite } from '../harness/browser-suite';
import { dayFromToday, fixtureDocument, type FixtureTask } from './view-fixtures';

const suite = useBrowserSuite();
const poll = <T>(read: () => Promise<T> | T) => expect.poll(read, { timeout: 10_000 });

const GROUPS = [{ id: 'g1', name: 'Communication', color: '#1F845A' }];
// Every column filled: a group, both dates, a long title.
const LIST_TASKS: FixtureTask[] = Array.from({ length: 6 }, (_, i) => ({
  id: `A0000${i}`,
  title: `Préparer la présentation trimestrielle du budget numéro ${i}`,
  status: i % 2 ? 'inprogress' : 'todo',
  groupId: 'g1',
  startDate: '2026-09-28',
  endDate: '2026-12-30',
}));

type Box = { left: number; right: number; top: number; bottom: number; width: number };
const box = (page: Page, css: string): Promise<Box> =>
  page
    .locator(css)
    .first()
    .evaluate((el) => {
      const r = el.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width };
    });

async function openList(viewport = { width: 1360, height: 840 }) {
  const page = await suite.open({ document: fixtureDocument(LIST_TASKS, GROUPS, 'list'), viewport });
  await page.locator('.issue-table tbody tr').first().waitFor();
  return page;
}

describe('list beside the details panel', () => {
  it('shows every column without scrolling sideways, the title at least 200 px wide', async () => {
    const page = await openList();
    await page.locator('.issue-table .cell-title').first().click();
    await page.locator('aside.details').waitFor();
    const view = await box(page, '.content-view');
    const panel = await box(page, 'aside.details');
    expect(await page.locator('.content-view').evaluate((el) => el.scrollWidth - el.clientWidth)).toBeLessThanOrEqual(
      0,
    );
    const headers = await page
      .locator('.issue-table th')
      .evaluateAll((cells) => cells.map((c) => ({ text: c.textContent, ...c.getBoundingClientRect().toJSON() })));
    expect(headers.map((h) => h.text)).toEqual(['Type', 'Titre', 'Statut', 'Groupe', 'Importance', 'Début', 'Fin']);
    for (const header of headers) expect(header.right).toBeLessThanOrEqual(Math.min(view.right, panel.left));
    expect(headers[1].width).toBeGreaterThanOrEqual(200);
    // Each cell's content fits its narrowed column: nothing is cut but the title.
    const cut = await page
      .locator('.issue-table tbody tr')
      .first()
      .evaluate((row) =>
        [...row.querySelectorAll('td:not(.title-cell)')]
          .filter((c) => c.scrollWidth > c.clientWidth)
          .map((c) => `${c.className} ${c.scrollWidth}>${c.clientWidth}`),
      );
    expect(cut).toEqual([]);
    // The folded sidebar shows each entry's icon and still names it; Escape brings back the full layout.
    const icons = await page
      .locator('.sidebar .nav-item > svg')
      .evaluateAll((svgs) => svgs.map((svg) => svg.getBoundingClientRect().width));
    expect(icons.length).toBeGreaterThanOrEqual(4);
    for (const width of icons) expect(width).toBe(16);
    await expect(page.getByRole('button', { name: /^Archives/ }).isVisible()).resolves.toBe(true);
    await page.getByRole('button', { name: /^Archives/ }).hover();
    await poll(() => page.locator('.tooltip').textContent()).toBe('Archives');
    await page.keyboard.press('Escape');
    await poll(() => page.locator('aside.details').count()).toBe(0);
    await poll(() => box(page, '.sidebar').then((b) => b.width)).toBe(240);
  });

  it('stays still when the panel opens from the keyboard, as by a click', async () => {
    // Narrower still, where the table scrolls sideways: Enter used to scroll it to the row's start.
    for (const viewport of [
      { width: 1360, height: 840 },
      { width: 1100, height: 800 },
    ]) {
      const page = await openList(viewport);
      const row = page.locator('.issue-table tbody tr').nth(1);
      await row.locator('.cell-title').click();
      await page.locator('aside.details').waitFor();
      const byClick = await row.evaluate((el) => el.getBoundingClientRect().left);
      await page.keyboard.press('Escape');
      await poll(() => page.locator('aside.details').count()).toBe(0);
      await row.focus();
      await page.keyboard.press('Enter');
      await page.locator('aside.details').waitFor();
      await page.waitForTimeout(100);
      expect(await row.evaluate((el) => el.getBoundingClientRect().left)).toBe(byClick);
      expect(await page.locator('.content-view').evaluate((el) => el.scrollLeft)).toBe(0);
    }
  });

  it('keeps the full sidebar and panel in a wide window', async () => {
    const page = await openList({ width: 1920, height: 1080 });
    await page.locator('.issue-table .cell-title').first().click();
    await page.locator('aside.details').waitFor();
    expect((await box(page, '.sidebar')).width).toBe(240);
    expect((await box(page, 'aside.details')).width).toBe(480);
    expect(
      await page
        .locator('.issue-table .col-status')
        .first()
        .evaluate((el) => el.clientWidth),
    ).toBe(120);
  });
});

describe('board beside the details panel', () => {
  it("brings the selected card's column into the part of the view that the panel leaves", async () => {
    const tasks: FixtureTask[] = [
      { id: 'B00001', title: 'À commencer', status: 'todo' },
      { id: 'B00002', title: 'Commencée', status: 'inprogress' },
      { id: 'B00003', title: 'Finie depuis longtemps', status: 'done' },
    ];
    const page = await suite.open({ document: fixtureDocument(tasks, [], 'board') });
    await page.locator('.card', { hasText: 'Finie depuis longtemps' }).click();
    await page.locator('aside.details').waitFor();
    await page.waitForTimeout(100);
    const view = await box(page, '.content-view');
    const panel = await box(page, 'aside.details');
    const column = await box(page, '.board-column:has(.card.selected)');
    expect(column.left).toBeGreaterThanOrEqual(view.left);
    expect(column.right).toBeLessThanOrEqual(Math.min(view.right, panel.left));
  });
});

describe('timeline beside the details panel', () => {
  it('keeps the selected bar and today in sight', async () => {
    const tasks: FixtureTask[] = [
      { id: 'C00001', title: 'Bientôt', startDate: dayFromToday(2), endDate: dayFromToday(4) },
      { id: 'C00002', title: 'Dans deux semaines', startDate: dayFromToday(13), endDate: dayFromToday(15) },
    ];
    const page = await suite.open({ document: fixtureDocument(tasks, [], 'timeline') });
    await page.locator('.tl-row', { hasText: 'Dans deux semaines' }).locator('.tl-label').click();
    await page.locator('aside.details').waitFor();
    await page.waitForTimeout(100);
    const chart = await box(page, '.timeline-scroll');
    const panel = await box(page, 'aside.details');
    const seen = { left: chart.left + 280, right: Math.min(chart.right, panel.left) };
    const bar = await box(page, '.tl-row.selected .tl-bar');
    const today = await box(page, '.tl-day.today');
    for (const edge of [bar.left, today.left, today.right]) {
      expect(edge).toBeGreaterThanOrEqual(seen.left);
      expect(edge).toBeLessThanOrEqual(seen.right);
    }
  });
});
