// How long the board, groups view and timeline take in Chromium on a document of 10,000 tasks:
// drawing each view, and redrawing after one task's status changes. Prints figures; asserts nothing.
// Run from ui/ after `npm run build`: node_modules/.bin/vite-node bench/views-bench.ts
import type { Page } from 'playwright-core';
import { closeAll, launchBrowser, openApp, serveDist } from '../e2e/harness/browser';
import { fixtureDocument, type FixtureTask } from '../e2e/browser/view-fixtures';

const statuses = ['todo', 'inprogress', 'done'] as const;
const groups = Array.from({ length: 8 }, (_, g) => ({ id: `g${g}`, name: `Groupe ${g}`, color: '#1F845A' }));

/** `roots` top-level tasks, each with `children` sub-tasks, dated over a year. */
function tasks(roots: number, children: number): FixtureTask[] {
  const out: FixtureTask[] = [];
  const day = (n: number) => new Date(Date.UTC(2026, 0, 1) + n * 86_400_000).toISOString().slice(0, 10);
  for (let r = 0; r < roots; r++) {
    const id = r.toString(16).toUpperCase().padStart(6, '0');
    out.push({ id, title: `Projet ${r}`, status: statuses[r % 3], groupId: `g${r % 8}`, order: r, startDate: day(r % 300), endDate: day((r % 300) + 20) });
    for (let c = 0; c < children; c++) {
      out.push({ id: `S${r.toString(16).toUpperCase().padStart(4, "0")}${c}`, title: `Sous-tâche ${r}.${c}`, parentId: id, status: statuses[c % 3], order: c, startDate: day((r + c) % 330) });
    }
  }
  return out;
}

/** Time from an action in the page to the next painted frame after the DOM settles. */
async function timed(page: Page, act: () => Promise<unknown>): Promise<number> {
  await page.evaluate(() => ((window as any).__t0 = performance.now()));
  await act();
  return page.evaluate(() => new Promise<number>((done) => requestAnimationFrame(() => setTimeout(() => done(performance.now() - (window as any).__t0), 0))));
}

async function measure(label: string, roots: number, children: number) {
  const browser = await launchBrowser();
  const server = await serveDist();
  const page = await openApp(browser, server, { document: fixtureDocument(tasks(roots, children), groups, 'list') });
  const figures: string[] = [];
  for (const [tab, selector, item] of [['Tableau', '.board', '.card'], ['Groupes', '.groups-view', '.group-row'], ['Chronologie', '.timeline', '.tl-row']]) {
    const draw = await timed(page, async () => {
      await page.locator('.view-tab', { hasText: tab }).click();
      await page.waitForSelector(selector);
    });
    // One status change through the first status picker of the view, where it has one.
    const change = await timed(page, () =>
      page.evaluate(() => {
        const select = document.querySelector<HTMLSelectElement>('.content-view select[aria-label="Statut"]');
        if (!select) return;
        select.value = select.value === 'done' ? 'todo' : 'done';
        select.dispatchEvent(new Event('change', { bubbles: true }));
        select.dispatchEvent(new Event('input', { bubbles: true }));
      }),
    );
    const select = await timed(page, () => page.evaluate((css) => document.querySelectorAll<HTMLElement>(css)[3]?.click(), item));
    const nodes = await page.evaluate(() => document.querySelectorAll('.content-view *').length);
    figures.push(`${tab}: draw ${draw.toFixed(0)} ms, status change ${change.toFixed(0)} ms, selection ${select.toFixed(0)} ms (${nodes} elements drawn)`);
    await page.keyboard.press('Escape');
  }
  console.log(`${label}\n  ${figures.join('\n  ')}`);
  await closeAll();
}

await measure('30 top-level tasks (baseline)', 30, 0);
await measure('1,000 top-level tasks with 9 sub-tasks each (10,000 tasks)', 1000, 9);
await measure('10,000 top-level tasks', 10_000, 0);
