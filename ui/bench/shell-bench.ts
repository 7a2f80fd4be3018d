// How long the application frame takes to answer in Chromium, at 1,000 and 10,000 tasks (a tenth of
// them top-level, five sessions per top-level task): a status change from a list picker, a key
// stroke in the search field, an undo from the keyboard, a switch of view and of section.
// Prints p50/p95 per action; asserts nothing.
// Run from ui/ after `npm run build`: node_modules/.bin/vite-node bench/shell-bench.ts
//
// "script" is the time from the input event to the end of the redraw (JavaScript and DOM changes);
// "work" adds the style and layout it causes (what must fit in one 16 ms frame); "frame" adds the
// paint and the wait for the next animation frame, so it also holds up to one frame interval of
// waiting for the display.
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
      title: `Projet ${r}`, description: `Description du projet ${r}`, status: statuses[r % 3], groupId: `g${r % 10}`,
      importance: 1 + (r % 5), order: r, archived: r % 10 === 9, startDate: day(r % 300), endDate: day((r % 300) + 20),
      sessions: Array.from({ length: 5 }, (_, s) => makeSession(`${id}-s${s}`, `2026-01-${String(s + 1).padStart(2, '0')}T09:00:00.000Z`, ['Point'], [[children[s], ['Sous-point']]])),
    }));
    children.forEach((child, c) => tasks.push(makeTask(child, id, { title: `Sous-tâche ${r}.${c}`, status: statuses[c % 3], order: c, groupId: `g${r % 10}`, archived: r % 10 === 9 })));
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

type Sample = [work: number, frame: number, script: number];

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
  console.log(`  ${label.padEnd(26)} ${column('script', 2)}   ${column('work', 0)}   ${column('frame', 1)}  (ms)`);
};

const setStatus = `
  const rows = document.querySelectorAll('.issue-table tbody tr[data-task-id]');
  const select = rows[value.row % rows.length].querySelector('select[aria-label="Statut"]');
  select.value = value.status;
  select.dispatchEvent(new Event('change', { bubbles: true }));`;
const typeKey = `
  const input = document.getElementById('global-search');
  input.value = value;
  input.dispatchEvent(new Event('input', { bubbles: true }));`;
const pressUndo = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));`;
const clickText = `[...document.querySelectorAll(value.selector)].find((e) => e.textContent.includes(value.text)).click();`;

/**
 * The page as the program shows it: a stand-in host hands out the document and takes every save
 * without delay, so the figures hold the UI's own work and not the browser storage fallback's.
 */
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
  await page.waitForSelector('.issue-table');
  return page;
}

async function measure(total: number) {
  const page = await openWithHost(total);
  console.log(`${total} tasks (${total / 10} top-level, ${total / 2} sessions)`);

  const status: Sample[] = [];
  for (let i = 0; i < 40; i++) status.push(await timed(page, setStatus, { row: i * 7, status: statuses[(i + 1) % 3] }));
  report('status from a picker', status);

  const undo: Sample[] = [];
  for (let i = 0; i < 30; i++) undo.push(await timed(page, pressUndo));
  report('undo (Ctrl+Z)', undo);

  const keys: Sample[] = [];
  for (const word of ['Projet 12', 'Sous-tâche 3', 'description']) {
    for (let n = 1; n <= word.length; n++) keys.push(await timed(page, typeKey, word.slice(0, n)));
    await timed(page, typeKey, '');
  }
  report('key stroke in search', keys);

  const views: Record<string, Sample[]> = {};
  for (let round = 0; round < 5; round++) {
    for (const tab of ['Tableau', 'Groupes', 'Chronologie', 'Liste']) {
      (views[tab] ??= []).push(await timed(page, clickText, { selector: '.view-tab', text: tab }));
    }
  }
  for (const [tab, samples] of Object.entries(views)) report(`switch to ${tab}`, samples);

  const sections: Sample[] = [];
  for (let round = 0; round < 10; round++) {
    sections.push(await timed(page, clickText, { selector: '.sidebar .nav-item', text: round % 2 ? 'Tâches' : 'Archives' }));
  }
  report('section Tâches / Archives', sections);
  await closeAll();
}

await measure(1_000);
await measure(10_000);
