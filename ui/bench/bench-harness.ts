// What the Chromium benchmarks share: opening the built UI behind a stand-in host, timing one action
// in the page, and printing p50/p95 of the samples.
//
// "script" is the time from the input event to the end of the redraw (JavaScript and DOM changes);
// "work" adds the style and layout it causes (what must fit in one 16 ms frame); "frame" adds the
// paint and the wait for the next animation frame, so it also holds up to one frame interval of
// waiting for the display.
import type { Browser, BrowserContext, CDPSession, Page } from 'playwright-core';
import { largeDocument } from '../e2e/fixtures/large-document';
import { DEFAULT_VIEWPORT, launchBrowser, serveDist } from '../e2e/harness/browser';

export type Sample = [work: number, frame: number, script: number];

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

// Runs the script `act` in the page (it sees `arg` as `value`) and times it.
export async function timed(page: Page, act: string, arg?: unknown): Promise<Sample> {
  return page.evaluate(
    ([measure, body, value]) => {
      const run = (0, eval)(measure as string) as (act: () => void) => Promise<Sample>;
      const action = (0, eval)(`(value) => { ${body} }`) as (value: unknown) => void;
      return run(() => action(value));
    },
    [measureInPage, act, arg] as const,
  );
}

export const percentile = (values: number[], p: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

// A printer of one line per action, labels padded to `labelWidth`.
export const reporter = (labelWidth: number) => (label: string, samples: Sample[]) => {
  const f = (v: number) => v.toFixed(1).padStart(6);
  const column = (name: string, i: number) => {
    const values = samples.map((s) => s[i]);
    return `${name} p50 ${f(percentile(values, 50))} p95 ${f(percentile(values, 95))}`;
  };
  console.log(
    `  ${label.padEnd(labelWidth)} ${column('script', 2)}   ${column('work', 0)}   ${column('frame', 1)}  (ms)`,
  );
};

// An init script (it runs in the page, so it reads nothing of this module): the stand-in host, handing out
// `text` as the stored document. It keeps each document's pieces as the base of the next, as the program's
// host does, without writing them.
export function installStandInHost(text: string): void {
  let base: unknown[] = [];
  let id = 0;
  (globalThis as any).velmoraHost = {
    invoke: (command: string) => Promise.resolve(command === 'get_data_dir' ? '/data' : null),
    loadDocument: () => Promise.resolve(text),
    saveChanges: (parts: (string | number)[]) => {
      base = parts.map((part) => (typeof part === 'number' ? base[part] : part));
      return Promise.resolve({ value: null, document: ++id });
    },
  };
}

// The page as the program shows it: a stand-in host hands out the document (JSON text) and takes every
// save without delay, so the figures hold the UI's own work and not the browser storage fallback's.
export async function openWithHost(documentText: string, loadTimeout?: number): Promise<Page> {
  const browser = await launchBrowser();
  const server = await serveDist();
  const context = await browser.newContext({ viewport: DEFAULT_VIEWPORT, locale: 'fr-FR' });
  await context.addInitScript(installStandInHost, documentText);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('.issue-table', loadTimeout === undefined ? undefined : { timeout: loadTimeout });
  return page;
}

// The built UI at `url` with a document of `total` tasks, behind the stand-in host, in a context of its own
// with the CPU profiler on: the page the profiling benchmarks time their changes in.
export async function openProfiledPage(
  browser: Browser,
  url: string,
  total: number,
): Promise<{ context: BrowserContext; page: Page; cdp: CDPSession }> {
  const text = JSON.stringify(largeDocument({ projects: total / 20, tasksPerProject: 20, sessionsPerProject: 4 }));
  const context = await browser.newContext({ viewport: DEFAULT_VIEWPORT, locale: 'fr-FR' });
  await context.addInitScript(installStandInHost, text);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('.issue-table', { timeout: 300_000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  return { context, page, cdp };
}

// Scripts for `timed`.
export const clickText = `[...document.querySelectorAll(value.selector)].find((e) => e.textContent.includes(value.text)).click();`;
export const pressUndo = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));`;
export const pressEscape = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`;

// Opens (untimed) the themed list of the n-th element matching `selector`, and waits for its entries.
export async function openList(page: Page, selector: string, n = 0): Promise<void> {
  await page.evaluate(
    ([css, index]) => {
      const all = document.querySelectorAll<HTMLElement>(css as string);
      const picker = all[(index as number) % all.length];
      picker?.scrollIntoView({ block: 'center' }); // a list opened out of sight closes at once
      picker?.click();
    },
    [selector, n] as const,
  );
  await page.waitForSelector('[role="listbox"] [role="option"]');
}
// Script for `timed`: clicks the entry of the open list whose label is `value`.
export const chooseOption = `[...document.querySelectorAll('[role="listbox"] [role="option"]')].find((o) => o.textContent === value).click();`;
export const statusLabels = { todo: 'À faire', inprogress: 'En cours', done: 'Terminé' } as const;
