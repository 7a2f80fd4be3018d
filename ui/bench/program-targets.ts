// The two places the program benchmark measures in: the real program (the built executable in its
// WebKitGTK web view, driven through WebKitWebDriver, saving through its own host) and Chromium (the
// built UI behind a stand-in host that saves the way the host does: temporary file, flush, rename).
// Both run the same scripts in the page, so their figures compare.
import { watch, type FSWatcher } from 'node:fs';
import { mkdtemp, open, readFile, rename, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import type { Browser, CDPSession, Page } from 'playwright-core';
import { App, velmoraBinary } from '../e2e/harness/webdriver';
import { DEFAULT_VIEWPORT, launchBrowser, serveDist, type DistServer } from '../e2e/harness/browser';
import { JS_HEAP_ENV, JsHeapLog } from './web-memory';

// One timed action: when it started (ms since the epoch) and how long it took, in ms.
export interface Timing {
  start: number;
  script: number; // input event to the end of the page's own work (JavaScript, DOM changes)
  work: number; // … plus the style and layout it causes: what must fit in one frame
  frame: number; // … to the end of the next frame after the change (paint, and the wait for it)
  // … to the first task after that frame's rendering step: the save that follows the frame runs after it,
  // whereas a message (the two marks above) may reach the page only after that save in WebKitGTK.
  rendered: number;
}

export interface Target {
  readonly name: string;
  readonly dataDir: string;
  // Process start (or navigation start) to the first painted view, in ms.
  readonly loadMs: number;
  // Runs the script `act` in the page (it sees `arg` as `value`) and times it.
  timed(act: string, arg?: unknown): Promise<Timing>;
  // Runs a function body in the page and gives its result.
  evaluate<T>(body: string, arg?: unknown): Promise<T>;
  // Memory in MB: the unique memory of the web process or the page's JavaScript heap after a full
  // collection (program, see web-memory.ts), or the page's JavaScript heap after a collection (Chromium).
  memoryMb(): Promise<number>;
  readonly memoryKind: string;
  // What the program wrote to its standard output and error so far (the real program only).
  output?(): string;
  close(): Promise<void>;
}

// Measures from just before the action to the end of its work, then to the end of the next frame. The
// frame's callback is asked for before the action, so that it comes first among the frame's callbacks
// and its end mark is not held up by work the page schedules after the frame (the save).
// The ports are closed once all is measured: WebKit keeps a port that has a listener alive, and with it
// everything the call held (some 40 kB a call, which the history row would count as the program's).
const measureInPage = `async (act) => {
  const ports = [];
  const message = (done) => { const c = new MessageChannel(); ports.push(c.port1); c.port1.onmessage = done; c.port2.postMessage(0); };
  const settle = () => new Promise(message);
  const painted = new Promise((done) => requestAnimationFrame(() => message(() => done(performance.now()))));
  const rendered = new Promise((done) => requestAnimationFrame(() => setTimeout(() => done(performance.now()), 0)));
  const t0 = performance.now();
  act();
  await settle();
  const script = performance.now() - t0;
  document.body.getBoundingClientRect();
  const work = performance.now() - t0;
  const frame = Math.max(await painted, performance.now()) - t0;
  const timing = { start: performance.timeOrigin + t0, script, work, frame, rendered: (await rendered) - t0 };
  ports.forEach((port) => port.close());
  return timing;
}`;

const actionScript = (act: string) => `(value) => { ${act}\n}`;

// When the first view appeared: its first contentful paint, or the moment it is seen when the engine
// reports no paint timing.
const firstViewScript = `const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return performance.timeOrigin + (paint ? paint.startTime : performance.now());`;

const viewShown = 'document.querySelector(".issue-table")';

// Start time of a process, in ms since the epoch (10 ms resolution). The moment of boot comes from the
// uptime: /proc/stat's btime is cut to whole seconds, which would put every start up to a second early.
export async function processStart(pid: number): Promise<number> {
  const stat = await readFile(`/proc/${pid}/stat`, 'utf8');
  const ticks = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
  const uptime = Number((await readFile('/proc/uptime', 'utf8')).split(' ')[0]);
  return Date.now() - uptime * 1000 + ticks * 10;
}

// Memory a process holds alone (its private pages, clean and dirty: what ending it would give back), in MB.
// Shared libraries are left out, so the figure does not move with what other programs on the machine map.
export async function uniqueMb(pid: number): Promise<number> {
  try {
    const rollup = await readFile(`/proc/${pid}/smaps_rollup`, 'utf8');
    const kb = (field: string) => Number(new RegExp(`^${field}:\\s+(\\d+)`, 'm').exec(rollup)?.[1] ?? 0);
    return (kb('Private_Clean') + kb('Private_Dirty')) / 1024;
  } catch {
    return NaN; // gone meanwhile
  }
}

// With `jsHeap`, memory is the page's JavaScript heap (web-memory.ts), and the engine is set up to log it.
export async function openProgram(
  documentText: string,
  env: Record<string, string> = {},
  { jsHeap = false } = {},
): Promise<Target> {
  const app = await App.start({
    files: { 'data.json': documentText },
    ownProcess: true,
    // VELMORA_SAVE_TIMING: each save's steps, for save-breakdown.ts
    env: { VELMORA_SAVE_TIMING: '1', ...env, ...(jsHeap ? JS_HEAP_ENV : {}) },
    readyTimeoutMs: 300_000,
  });
  await app.waitFor(viewShown, { timeoutMs: 300_000, intervalMs: 20 });
  const loadMs = (await app.execute<number>(firstViewScript)) - (await processStart(app.pid!));
  const heap = new JsHeapLog(app.programOutput);
  return {
    name: 'WebKitGTK',
    dataDir: app.dataDir,
    loadMs,
    memoryKind: jsHeap ? 'JS heap after a full collection' : 'web process USS',
    timed: (act, arg) => timedIn(app, act, arg),
    evaluate: (body, arg) => app.execute(body, arg),
    memoryMb: jsHeap ? () => heap.collect((body) => app.execute(body)) : () => webProcessesMb(app),
    output: () => app.programOutput.join(''),
    close: () => app.close(),
  };
}

// The floor: a bare web view with the program's rendering settings in a window of the program's size
// (host/bench/bare_window.cpp), on an empty page, driven and timed the same way as the program.
export async function openBareWindow(): Promise<Target> {
  const binary = process.env.VELMORA_BARE_WINDOW_BIN ?? join(dirname(velmoraBinary()), 'velmora_bare_window');
  const app = await App.start({ ownProcess: true, command: [binary], readyWhen: 'document.readyState === "complete"' });
  return {
    name: 'bare WebKitGTK',
    dataDir: app.dataDir,
    loadMs: NaN,
    memoryKind: 'web process USS',
    timed: (act, arg) => timedIn(app, act, arg),
    evaluate: (body, arg) => app.execute(body, arg),
    memoryMb: () => webProcessesMb(app),
    close: () => app.close(),
  };
}

function timedIn(app: App, act: string, arg: unknown): Promise<Timing> {
  return app.executeAsync<Timing>(
    `const [measure, act, value, done] = arguments;
     (0, eval)(measure)(() => (0, eval)(act)(value)).then(done, (e) => done({ error: String(e) }));`,
    measureInPage,
    actionScript(act),
    arg,
  );
}

async function webProcessesMb(app: App): Promise<number> {
  return (await Promise.all(app.webProcesses().map(uniqueMb))).reduce((sum, mb) => sum + mb, 0);
}

// Writes each save as the host does, so that "renamed in place" means the same in both.
async function writeLikeTheHost(dir: string, text: string): Promise<void> {
  const temp = join(dir, 'data.json.tmp');
  const file = await open(temp, 'w');
  await file.writeFile(text);
  await file.sync();
  await file.close();
  await rename(temp, join(dir, 'data.json'));
}

let browser: Browser | undefined;
let server: DistServer | undefined;

export async function openChromium(documentText: string): Promise<Target> {
  browser ??= await launchBrowser();
  server ??= await serveDist(process.env.VELMORA_BENCH_DIST); // a copy, to compare builds
  const dataDir = await mkdtemp(join(tmpdir(), 'velmora-bench-'));
  const context = await browser.newContext({ viewport: DEFAULT_VIEWPORT, locale: 'fr-FR' });
  await context.exposeBinding('benchSave', (_source, text: string) => writeLikeTheHost(dataDir, text));
  await context.addInitScript((text) => {
    const save = (globalThis as any).benchSave as (text: string) => Promise<void>;
    // Rebuilds each document against the one before, as the program's host does, and writes it.
    let base: string[] = [];
    let id = 0;
    (globalThis as any).velmoraHost = {
      invoke: (command: string) => Promise.resolve(command === 'get_data_dir' ? '/data' : null),
      loadDocument: () => Promise.resolve(text),
      saveChanges: (parts: (string | number)[], _base: number | undefined, _length: number, keep: boolean) => {
        base = parts.map((part) => (typeof part === 'number' ? base[part] : part));
        const answer = { value: null, document: ++id };
        return keep ? Promise.resolve(answer) : save(base.join('')).then(() => answer);
      },
    };
  }, documentText);
  const page: Page = await context.newPage();
  const cdp: CDPSession = await context.newCDPSession(page);
  const started = Date.now();
  await page.goto(server.url);
  await page.waitForSelector('.issue-table', { timeout: 300_000 });
  const loadMs = (await page.evaluate((body) => (0, eval)(`(() => { ${body} })()`), firstViewScript)) - started;
  return {
    name: 'Chromium',
    dataDir,
    loadMs,
    memoryKind: 'JS heap',
    timed: (act, arg) =>
      page.evaluate(
        ([measure, body, value]) =>
          (0, eval)(measure as string)(() => (0, eval)(body as string)(value)) as Promise<Timing>,
        [measureInPage, actionScript(act), arg] as const,
      ),
    evaluate: (body, arg) =>
      page.evaluate(([b, a]) => (0, eval)(`(function () { ${b} })`).call(null, a), [body, arg] as const),
    memoryMb: async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      return usedSize / 1048576;
    },
    close: async () => {
      await context.close();
      await rm(dataDir, { recursive: true, force: true });
    },
  };
}

export async function closeChromium(): Promise<void> {
  await browser?.close();
  await server?.close();
  browser = undefined;
  server = undefined;
}

// Times of the renames that put a new "data.json" in place in a folder, in ms since the epoch.
export class RenameWatch {
  private readonly times: number[] = [];
  private readonly watcher: FSWatcher;
  constructor(dir: string) {
    this.watcher = watch(dir, (event, name) => {
      if (event === 'rename' && name === 'data.json') this.times.push(performance.timeOrigin + performance.now());
    });
  }

  // The first rename after `since`, waiting for it up to `timeoutMs`.
  async after(since: number, timeoutMs = 60_000): Promise<number> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const time = this.times.find((t) => t > since);
      if (time !== undefined) return time;
      if (Date.now() > deadline) return NaN;
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
  }

  close(): void {
    this.watcher.close();
  }
}
