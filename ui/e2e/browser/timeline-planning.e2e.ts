// Planning in the timeline: the undated tasks kept to an area of their own, a search bringing its first bar
// into sight, titles that stay readable (stuck to the range's edge, legible on finished bars), the
// "Aujourd'hui" button, and the keys that move a task's dates.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { groupPalette } from '../../core/document/constants';
import { useBrowserSuite } from '../harness/browser-suite';
import { audit, setTheme } from './axe-audit';
import { dayFromToday, fixtureDocument, lastSaved, type FixtureTask } from './view-fixtures';

const suite = useBrowserSuite();
const poll = <T>(read: () => Promise<T> | T) => expect.poll(read, { timeout: 10_000 });

type Box = { left: number; right: number; top: number; bottom: number; height: number };
const box = (page: Page, css: string): Promise<Box> =>
  page
    .locator(css)
    .first()
    .evaluate((el) => el.getBoundingClientRect().toJSON());

// The part of the track that shows, in window coordinates: right of the sticky label column.
async function trackInSight(page: Page) {
  const chart = await box(page, '.timeline-scroll');
  return { left: chart.left + 280, right: chart.right };
}

const openTimeline = async (tasks: FixtureTask[], viewport?: { width: number; height: number }) => {
  const page = await suite.open({ document: fixtureDocument(tasks, [], 'timeline'), viewport });
  await page.locator('.timeline').waitFor();
  return page;
};

describe('undated tasks', () => {
  const tasks: FixtureTask[] = [
    { id: 'D00001', title: 'Datée', startDate: dayFromToday(1), endDate: dayFromToday(3) },
    ...Array.from({ length: 500 }, (_, i) => ({ id: `U${String(i).padStart(5, '0')}`, title: `Sans date ${i}` })),
  ];

  it.each([
    [1360, 840],
    [1920, 1080],
  ])('keep to at most 30 %% of the view at %i×%i, scrolling inside, and fold from their label', async (w, h) => {
    const page = await openTimeline(tasks, { width: w, height: h });
    const toggle = page.getByRole('button', { name: 'Non planifiées (500)' });
    expect(await toggle.getAttribute('aria-expanded')).toBe('true');
    const view = await box(page, '.timeline');
    const area = await box(page, '.tl-unplanned');
    expect(area.height).toBeLessThanOrEqual(view.height * 0.3 + 0.5);
    expect((await box(page, '.timeline-scroll')).height).toBeGreaterThanOrEqual(view.height * 0.6);
    const list = page.locator('.tl-unplanned-scroll');
    expect(await list.evaluate((el) => el.scrollHeight > el.clientHeight)).toBe(true);
    expect(await page.locator('.content-view').evaluate((el) => el.scrollHeight - el.clientHeight)).toBeLessThanOrEqual(
      0,
    );

    await toggle.click();
    expect(await toggle.getAttribute('aria-expanded')).toBe('false');
    expect(await page.locator('.tl-unplanned .chip').count()).toBe(0);
    expect((await box(page, '.timeline-scroll')).height).toBeGreaterThan(view.height * 0.85);
    await toggle.press('Enter');
    expect(await toggle.getAttribute('aria-expanded')).toBe('true');
    expect(await page.locator('.tl-unplanned .chip').count()).toBeGreaterThan(0);
  });
});

describe('search', () => {
  it('brings the start of the first matching bar, in row order, into sight', async () => {
    const page = await openTimeline([
      { id: 'E00001', title: 'Réunion', startDate: dayFromToday(-1), endDate: dayFromToday(1) },
      { id: 'E00002', title: 'Démonter le stand', startDate: dayFromToday(80), endDate: dayFromToday(81) },
      { id: 'E00003', title: 'Monter le stand', startDate: dayFromToday(60), endDate: dayFromToday(70) },
      ...Array.from({ length: 20 }, (_, i) => ({
        id: `F${String(i).padStart(5, '0')}`,
        title: `Étape ${i}`,
        startDate: dayFromToday(i),
      })),
    ]);
    await page.locator('#global-search').fill('stand');
    await poll(() => page.locator('.tl-row').count()).toBe(2);
    const first = page.locator('.tl-row').first();
    expect(await first.locator('.tl-title').textContent()).toBe('Monter le stand');
    await poll(async () => {
      const bar = await first.locator('.tl-bar').evaluate((el) => el.getBoundingClientRect().left);
      const seen = await trackInSight(page);
      return bar >= seen.left && bar <= seen.right;
    }).toBe(true);
  });
});

describe('bar titles', () => {
  it('keeps the title of a bar begun before the visible range at its left edge', async () => {
    const page = await openTimeline([
      { id: 'G00001', title: 'Chantier au long cours', startDate: dayFromToday(-40), endDate: dayFromToday(30) },
    ]);
    const seen = await trackInSight(page);
    const bar = await box(page, '.tl-bar');
    expect(bar.left).toBeLessThan(seen.left);
    const title = await box(page, '.tl-bar-title');
    expect(Math.abs(title.left - (seen.left + 8))).toBeLessThanOrEqual(1);
    expect(await page.locator('.tl-bar-title').evaluate((el) => el.scrollWidth <= el.clientWidth)).toBe(true);
  });

  it('reads at 4.5:1 on every bar, finished or not, selected or not, in both themes', async () => {
    const groups = groupPalette.map((color, i) => ({ id: `g${i}`, name: `Groupe ${i}`, color }));
    const tasks: FixtureTask[] = groups.flatMap((g, i) => [
      { id: `H0${i}000`, title: `Finie ${i}`, status: 'done', groupId: g.id, startDate: dayFromToday(i - 3) },
      { id: `H0${i}001`, title: `En cours ${i}`, status: 'inprogress', groupId: g.id, startDate: dayFromToday(i) },
    ]);
    const page = await suite.open({ document: fixtureDocument(tasks, groups, 'timeline') });
    await page.locator('.tl-row', { hasText: 'Finie 0' }).locator('.tl-label').click();
    const found: string[] = [];
    for (const theme of ['light', 'dark'] as const) {
      await setTheme(page, theme);
      found.push(...(await audit(page, ['color-contrast'])).map((line) => `${theme}: ${line}`));
    }
    expect(found.join('\n')).toBe('');
    // The fill fades, not the title.
    const done = page.locator('.tl-bar.is-done').first();
    expect(await done.evaluate((el) => getComputedStyle(el).opacity)).toBe('1');
  });
});

describe('"Aujourd\'hui"', () => {
  it('scrolls the chart back to today', async () => {
    const page = await openTimeline([
      { id: 'I00001', title: 'Lointaine', startDate: dayFromToday(150), endDate: dayFromToday(160) },
    ]);
    await page.locator('.timeline-scroll').evaluate((el) => (el.scrollLeft = el.scrollWidth));
    await page.getByRole('button', { name: "Aujourd'hui", exact: true }).click();
    await poll(async () => {
      const today = await box(page, '.tl-day.today');
      const seen = await trackInSight(page);
      return today.left >= seen.left && today.right <= seen.right;
    }).toBe(true);
  });
});

describe('date keys', () => {
  const stored = async (page: Page) => {
    const task = (await lastSaved(page)).tasks.find((t: { id: string }) => t.id === 'J00001');
    return [task.startDate, task.endDate];
  };

  it('move the dates by a day, or the end alone, one undo step each, under the date rule', async () => {
    const [start, end] = [dayFromToday(2), dayFromToday(4)];
    const page = await openTimeline([{ id: 'J00001', title: 'À décaler', startDate: start, endDate: end }]);
    const label = page.locator('.tl-row .tl-label').first();
    await label.focus();
    await page.keyboard.press('Alt+Shift+ArrowRight');
    await poll(() => stored(page)).toEqual([dayFromToday(3), dayFromToday(5)]);
    await page.keyboard.press('Control+Alt+Shift+ArrowRight');
    await poll(() => stored(page)).toEqual([dayFromToday(3), dayFromToday(6)]);
    expect(await page.evaluate(() => document.activeElement?.closest('.tl-row')?.textContent)).toContain('À décaler');

    await page.keyboard.press('Control+z');
    await poll(() => stored(page)).toEqual([dayFromToday(3), dayFromToday(5)]);
    await page.keyboard.press('Control+z');
    await poll(() => stored(page)).toEqual([start, end]);

    // The end never passes the start: refused with the details panel's message.
    await label.focus();
    for (let i = 0; i < 3; i++) await page.keyboard.press('Control+Alt+Shift+ArrowLeft');
    await poll(() => page.locator('.toast.error').textContent()).toContain(
      'La date de fin doit être postérieure à la date de début.',
    );
    // The two moves before the refusal are saved after the frame: wait for them rather than read once.
    await poll(() => stored(page)).toEqual([start, start]);
  });
});
