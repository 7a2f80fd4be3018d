// How long the details panel takes to answer in Chromium, at 1,000 and 10,000 tasks (projects of 20
// tasks on three levels, a tenth of them archived): selecting a task in each view (opening the panel,
// moving it to another task at once, and again once the frames after it have passed), then opening
// and filtering the parent list and changing fields in the open panel.
// Prints p50/p95 per action; asserts nothing.
// Run from ui/ after `npm run build`: node_modules/.bin/vite-node bench/panel-bench.ts
// The columns "script", "work" and "frame" are explained in bench-harness.ts.
import type { Page } from 'playwright-core';
import { largeDocument } from '../e2e/fixtures/large-document';
import { closeAll } from '../e2e/harness/browser';
import {
  chooseOption,
  clickText,
  openList,
  openWithHost,
  percentile,
  pressEscape,
  reporter,
  type Sample,
  timed,
} from './bench-harness';

const IMPORTANCE_LABELS = ['1 — Minime', '2 — Basse', '3 — Moyenne', '4 — Haute', '5 — Critique'];

const report = reporter(30);

// Waits 400 ms of frames after the panel appeared and gives the longest frame interval seen meanwhile.
async function settled(page: Page): Promise<number> {
  return page.evaluate(
    () =>
      new Promise<number>((done) => {
        const since = performance.now();
        let last = since;
        let longest = 0;
        const tick = (now: number) => {
          longest = Math.max(longest, now - last);
          last = now;
          if (now - since >= 400) done(longest);
          else requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }),
  );
}

// The n-th item of the current view (a list row, a card, a group row, a timeline row).
const clickItem = `
  const items = document.querySelectorAll(value.selector);
  items[value.n % items.length].click();`;
const importancePicker = 'aside.details .details-box [role="combobox"].inline-select[aria-label="Importance"]';
const parentPicker = 'aside.details [role="combobox"][title^="Déplacer"]';
const clickPicker = `document.querySelector(value).click();`;
const typeFilter = `
  const field = document.querySelector('.listbox-filter');
  field.value = value;
  field.dispatchEvent(new Event('input', { bubbles: true }));`;
const typeTitle = `
  const area = document.querySelector('aside.details textarea.details-title');
  area.value = value;
  area.dispatchEvent(new Event('input', { bubbles: true }));`;
const typeDescription = `
  const area = document.querySelector('aside.details textarea.details-description');
  area.value = value;
  area.dispatchEvent(new Event('input', { bubbles: true }));`;

const views = [
  { tab: 'Liste', item: '.issue-table tbody tr[data-task-id] .cell-title' },
  { tab: 'Tableau', item: '.card' },
  { tab: 'Groupes', item: '.group-row' },
  { tab: 'Chronologie', item: '.tl-row' },
];

async function measure(projects: number) {
  const page = await openWithHost(
    JSON.stringify(largeDocument({ projects, tasksPerProject: 20, sessionsPerProject: 4 })),
  );
  console.log(`${projects * 20} tasks (${projects} projects of 20)`);
  for (const { tab, item } of views) {
    await timed(page, clickText, { selector: '.view-tab', text: tab });
    await page.waitForSelector(item);
    const open: Sample[] = [];
    const quick: Sample[] = [];
    const move: Sample[] = [];
    const filling: number[] = [];
    for (let i = 0; i < 12; i++) {
      open.push(await timed(page, clickItem, { selector: item, n: 3 * i }));
      quick.push(await timed(page, clickItem, { selector: item, n: 3 * i + 1 }));
      filling.push(await settled(page));
      move.push(await timed(page, clickItem, { selector: item, n: 3 * i + 2 }));
      filling.push(await settled(page));
      await timed(page, pressEscape);
    }
    report(`${tab}: open the panel`, open);
    report(`${tab}: next task at once`, quick);
    report(`${tab}: next task, 400 ms on`, move);
    console.log(
      `  ${`${tab}: frames after it`.padEnd(30)} longest interval p50 ${percentile(filling, 50).toFixed(1)} p95 ${percentile(filling, 95).toFixed(1)} (ms)`,
    );
  }

  await timed(page, clickText, { selector: '.view-tab', text: 'Liste' });
  await timed(page, clickItem, { selector: views[0].item, n: 0 });
  await settled(page);
  const parentOpen: Sample[] = [];
  const filter: Sample[] = [];
  for (let i = 0; i < 10; i++) {
    parentOpen.push(await timed(page, clickPicker, parentPicker));
    for (const text of ['P', 'Pr', 'Projet 4', '']) filter.push(await timed(page, typeFilter, text));
    await page.keyboard.press('Escape');
  }
  report('panel: open the parent list', parentOpen);
  report('panel: key stroke in its filter', filter);
  const importance: Sample[] = [];
  for (let i = 0; i < 20; i++) {
    await openList(page, importancePicker);
    importance.push(await timed(page, chooseOption, IMPORTANCE_LABELS[i % 5]));
  }
  report('panel: importance change', importance);
  const title: Sample[] = [];
  for (let i = 1; i <= 20; i++) title.push(await timed(page, typeTitle, 'Titre modifié'.repeat(4).slice(0, i * 2)));
  report('panel: key stroke in title', title);
  const description: Sample[] = [];
  for (let i = 1; i <= 20; i++) description.push(await timed(page, typeDescription, 'Ligne\n'.repeat(i)));
  report('panel: key stroke in description', description);
  await closeAll();
}

if (!process.env.ONLY_BIG) await measure(50);
await measure(500);
