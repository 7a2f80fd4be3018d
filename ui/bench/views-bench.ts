// How long the board, groups view and timeline take to answer in Chromium at 1,000, 10,000 and
// 100,000 tasks (a tenth of them top-level, nine sub-tasks each, two sessions per top-level task):
// a switch from the list to the view, a status change from one of the view's status pickers (the
// timeline has none), an undo and a redo from the keyboard, and a click that selects an item. Prints p50/p95 per action; asserts nothing.
// Run from ui/ after `npm run build`: node_modules/.bin/vite-node bench/views-bench.ts [total ...] [tab ...]
//
// "script" is the time from the input event to the end of the redraw (JavaScript and DOM changes);
// "work" adds the style and layout it causes (what must fit in one 16 ms frame); "frame" adds the
// paint and the wait for the next animation frame.
import type { Page } from 'playwright-core';
import type { Task, VelmoraDocument } from '../core/document';
import { makeDocument, makeSession, makeTask } from '../core/test-fixtures';
import { closeAll, DEFAULT_VIEWPORT, launchBrowser, serveDist } from '../e2e/harness/browser';

const statuses = ['todo', 'inprogress', 'done'] as const;
const groups = Array.from({ length: 10 }, (_, g) => ({ id: `g${g}`, name: `Groupe ${g}`, color: '#1F845A' }));

function benchDocument(total: number): VelmoraDocument {
  const tasks: Task[] = [];
  const day = (n: number) => new Date(Date.UTC(2026, 0, 1) + n * 86_400_000).toISOString().slice(0, 10);
  for (let r = 0; tasks.length < total; r++) {
    const id = r.toString(16).toUpperCase().padStart(6, '0');
    const children = Array.from({ length: 9 }, (_, c) => `S${r.toString(16).toUpperCase().padStart(4, '0')}${c}`);
    tasks.push(makeTask(id, null, {
      title: `Projet ${r}`, status: statuses[r % 3], groupId: `g${r % 10}`, importance: 1 + (r % 5), order: r,
      startDate: day(r % 300), endDate: day((r % 300) + 20),
      sessions: Array.from({ length: 2 }, (_, s) => makeSession(`${id}-s${s}`, `2026-01-0${s + 1}T09:00:00.000Z`, ['Point'], [[children[s], ['Sous-point']]])),
    }));
    children.forEach((child, c) => tasks.push(makeTask(child, id, {
      title: `Sous-tâche ${r}.${c}`, status: statuses[c % 3], order: c, groupId: `g${r % 10}`, startDate: day((r + c) % 330),
    })));
  }
  return makeDocument(tasks, { groups });
}

// Runs `act` in the page and measures until the redraw and layout are done, then until the next frame.
const measureInPage = `async (act) => {
  const settle = () => new Promise((done) => { const c = new MessageChannel(); c.port1.onmessage = () => done(); c.port2.postMessage(0); });
  const t0 = performance.now();
  act();
  await settle();
  const script = performance.now() - t0;
  document.body.getBoundingClientRect();
  const work = performance.now() - t0;
  await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
  return [work, performance.now() - t0, script];
}`;

type Sample = [work: number, frame: number, script: number];

async function timed(page: Page, act: string, arg?: unknown): Promise<Sample> {
  return page.evaluate(
    ([measure, body, value]) => {
      const run = (0, eval)(measure as string) as (act: () => void) => Promise<Sample>;
      const action = (0, eval)(`(value) => { ${body} }`) as (value: unknown) => void;
      return run(() => action(value));
    },
    [measureInPage, act, arg] as const,
  );
}

const percentile = (values: number[], p: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const report = (label: string, samples: Sample[]) => {
  const f = (v: number) => v.toFixed(1).padStart(6);
  const column = (name: string, i: number) => {
    const values = samples.map((s) => s[i]);
    return `${name} p50 ${f(percentile(values, 50))} p95 ${f(percentile(values, 95))}`;
  };
  console.log(`  ${label.padEnd(28)} ${column('script', 2)}   ${column('work', 0)}   ${column('frame', 1)}  (ms)`);
};

const clickText = `[...document.querySelectorAll(value.selector)].find((e) => e.textContent.includes(value.text)).click();`;
const setStatus = `
  const selects = document.querySelectorAll('.content-view select[aria-label="Statut"]');
  const select = selects[value.index % selects.length];
  if (!select) return;
  select.value = value.status;
  select.dispatchEvent(new Event('change', { bubbles: true }));`;
const pressUndo = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));`;
const pressRedo = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'y', ctrlKey: true, bubbles: true }));`;
const pressEscape = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`;
const clickItem = `document.querySelectorAll(value.selector)[value.index]?.click();`;

/** The page as the program shows it: a stand-in host hands out the document and takes every save at once. */
async function openWithHost(total: number): Promise<Page> {
  const browser = await launchBrowser();
  const server = await serveDist();
  const context = await browser.newContext({ viewport: DEFAULT_VIEWPORT, locale: 'fr-FR' });
  await context.addInitScript((text) => {
    (globalThis as any).velmoraHost = {
      invoke: (command: string) => Promise.resolve(command === 'load_data' ? text : command === 'get_data_dir' ? '/data' : null),
    };
  }, JSON.stringify(benchDocument(total)));
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('.issue-table', { timeout: 120_000 });
  return page;
}

const views = [
  { tab: 'Tableau', item: '.card' },
  { tab: 'Groupes', item: '.group-row' },
  { tab: 'Chronologie', item: '.tl-row' },
];

async function measure(total: number) {
  const page = await openWithHost(total);
  const rounds = total >= 100_000 ? 3 : 6;
  console.log(`${total} tasks (${total / 10} top-level)`);
  for (const { tab, item } of views.filter((v) => !only.length || only.includes(v.tab))) {
    const switches: Sample[] = [];
    for (let round = 0; round < rounds; round++) {
      await timed(page, clickText, { selector: '.view-tab', text: 'Liste' });
      switches.push(await timed(page, clickText, { selector: '.view-tab', text: tab }));
    }
    report(`switch to ${tab}`, switches);

    const changes: Sample[] = [];
    const hasPickers = await page.locator('.content-view select[aria-label="Statut"]').count();
    // A view without pickers gets its changes from the list's, so that it has something to undo.
    if (!hasPickers) await timed(page, clickText, { selector: '.view-tab', text: 'Liste' });
    for (let i = 0; i < 2 * rounds; i++) changes.push(await timed(page, setStatus, { index: i * 3, status: statuses[(i + 1) % 3] }));
    if (hasPickers) report('  status from a picker', changes);
    else await timed(page, clickText, { selector: '.view-tab', text: tab });

    const undos: Sample[] = [];
    for (let i = 0; i < 2 * rounds; i++) undos.push(await timed(page, pressUndo));
    report('  undo (Ctrl+Z)', undos);

    const redos: Sample[] = [];
    for (let i = 0; i < rounds; i++) redos.push(await timed(page, pressRedo));
    report('  redo (Ctrl+Y)', redos);

    const selections: Sample[] = [];
    for (let i = 0; i < rounds; i++) {
      selections.push(await timed(page, clickItem, { selector: item, index: i + 1 }));
      await timed(page, pressEscape);
    }
    report('  selection', selections);
  }
  await closeAll();
}

const args = process.argv.slice(2);
const sizes = args.map(Number).filter((n) => n > 0);
const only = args.filter((a) => !(Number(a) > 0)); // tab names, to measure only those views
for (const total of sizes.length ? sizes : [1_000, 10_000, 100_000]) await measure(total);
