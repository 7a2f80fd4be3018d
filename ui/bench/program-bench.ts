// The program at 1,000 to 100,000 tasks, in its own WebKitGTK web view through WebKitWebDriver and in
// Chromium: input event to the next painted frame for the opening of a status list, a status change, a
// title edit, an undo, a key stroke in the search field, each view switch and the popups (popup-parts.ts)
// (p50/p95); a change to "data.json" renamed in place; start to the first view; memory after load and what
// 100 history entries add. Beside each WebKitGTK column, in the same run, the floor: a bare web view with
// the program's settings doing the smallest changes (bare-floor.ts). Each column carries the load average
// at its start and end. Prints one table; asserts nothing.
//
// Memory after load is the web process's unique memory (its private pages), or the page's JavaScript heap
// after a collection in Chromium. The history row is the page's JavaScript heap after a full collection in
// both (web-memory.ts for the program), measured on --memory-runs fresh starts (3 by default) and printed
// as their lowest/median/highest.
//
// Run from the top after a build: ./scripts/bench-program.sh [total ...] [--only=WebKitGTK|Chromium]
// [--parts=floor,changes,search,switches,popups] [--memory-runs=n] (a shorter run: fewer parts, 0 memory runs).
// (VELMORA_BENCH_ENV="NAME=value …" adds variables to the program's environment, to compare settings).
//
// The events are dispatched in the page, so the time the window system takes to deliver real input is not
// in the figures. Between two changes the benchmark waits for the save of the first to land, as a person
// does by pace. The machine may be shared: compare figures taken one after another.
// "script" is the page's own work (JavaScript and the style and layout it asks for), "work" adds the style
// and layout left for the frame, "frame" the paint. "rendered" ends at the first task after the next frame's rendering step, before the save that follows
// the frame; "work" and "frame" end on a message, which WebKitGTK may deliver only after that save.
import { readFileSync } from 'node:fs';
import { largeDocument } from '../e2e/fixtures/large-document';
import { changePillColour, changeRowText, fillPage, replaceBody } from './bare-floor';
import { chooseOption, percentile, statusLabels } from './bench-harness';
import { measurePopups } from './popup-parts';
import {
  closeChromium,
  openBareWindow,
  openChromium,
  openProgram,
  RenameWatch,
  type Target,
  type Timing,
} from './program-targets';
import { plainWrites, SaveBreakdown } from './save-breakdown';

const statuses = ['todo', 'inprogress', 'done'] as const;

// Brings the status picker of the n-th row in sight into the middle and marks it: a list whose button is out
// of sight closes at once, and the row holding the keyboard's tab stop stays drawn even far outside the window.
const markStatusPicker = `
  const rows = [...document.querySelectorAll('.issue-table tbody tr[data-task-id]')].filter((row) => {
    const box = row.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= window.innerHeight;
  });
  document.querySelectorAll('[data-bench-picker]').forEach((picker) => picker.removeAttribute('data-bench-picker'));
  const picker = rows[arguments[0] % rows.length].querySelector('[role="combobox"][aria-label="Statut"]');
  picker.scrollIntoView({ block: 'center' });
  picker.setAttribute('data-bench-picker', '');`;
const openMarkedPicker = `document.querySelector('[data-bench-picker]').click();`;
// The entry of the open list to choose: the status asked for, or the next one when the row has it already
// (choosing the entry already chosen changes nothing, so nothing would be saved).
const entryToChoose = `
  const label = arguments[0];
  return new Promise((done) => {
    const look = () => {
      const options = [...document.querySelectorAll('[role="listbox"] [role="option"]')];
      if (!options.length) return setTimeout(look, 5);
      const asked = Math.max(0, options.findIndex((o) => o.textContent === label));
      const chosen = options[asked].getAttribute('aria-selected') === 'true';
      done(options[chosen ? (asked + 1) % options.length : asked].textContent);
    };
    look();
  });`;
const openDetails = `document.querySelectorAll('.issue-table tbody tr[data-task-id]')[value]?.click();`;
// The title is typed first (it stays in the field's own buffer), then the field is left, which saves it.
const typeTitle = `
  const field = document.querySelector('.details-title');
  field.focus();
  field.value = value;
  field.dispatchEvent(new Event('input', { bubbles: true }));`;
const leaveTitle = `
  const field = document.querySelector('.details-title');
  if (document.activeElement === field) field.blur();
  else field.dispatchEvent(new FocusEvent('blur')); // a page without focus gives its fields none either`;
const pressUndo = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));`;
const pressEscape = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`;
const typeKey = `
  const input = document.getElementById('global-search');
  input.value = value;
  input.dispatchEvent(new Event('input', { bubbles: true }));`;
const clickTab = `[...document.querySelectorAll('.view-tab')].find((e) => e.textContent.includes(value)).click();`;

const tabs = ['Tableau', 'Groupes', 'Chronologie', 'Liste'];

type Row = Map<string, string>; // column (engine and size) → cell
const table = new Map<string, Row>();
const columns: string[] = [];

function put(metric: string, column: string, cell: string) {
  if (!table.has(metric)) table.set(metric, new Map());
  table.get(metric)!.set(column, cell);
}

const fmt = (v: number) => (Number.isNaN(v) ? '–' : Math.abs(v) < 10 ? v.toFixed(1) : Math.round(v).toString());
// A change in memory, signed (it shrinks when the engine hands pages back).
const growth = (v: number) => (v < 0 ? fmt(v) : `+${fmt(v)}`);
const spread = (values: number[]) => `${fmt(percentile(values, 50))}/${fmt(percentile(values, 95))}`;

const began = Date.now();
const progress = (what: string) => process.stderr.write(`  ${((Date.now() - began) / 1000).toFixed(0)} s: ${what}\n`);

function putTimings(label: string, column: string, samples: Timing[]) {
  progress(label);
  put(`${label} frame`, column, spread(samples.map((s) => s.frame)));
  put(`${label} work`, column, spread(samples.map((s) => s.work)));
  put(`${label} script`, column, spread(samples.map((s) => s.script)));
  put(`${label} rendered`, column, spread(samples.map((s) => s.rendered)));
}

async function quiet(target: Target) {
  await target.evaluate(
    `return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 0))));`,
  );
}

// Runs a change `rounds` times; each time waits for "data.json" to be renamed in place.
async function changes(target: Target, watch: RenameWatch, rounds: number, act: (i: number) => Promise<Timing>) {
  const timings: Timing[] = [];
  const disk: number[] = [];
  for (let i = 0; i < rounds; i++) {
    const timing = await act(i);
    if ('error' in timing) throw new Error(String((timing as { error: unknown }).error));
    timings.push(timing);
    const renamed = await watch.after(timing.start, 20_000);
    disk.push(renamed - timing.start);
    await breakdown?.add(target, timing.start, renamed);
    await quiet(target);
  }
  return { timings, disk };
}

// A status change from a row's picker: its list is opened outside the timed part, the choice is timed.
// The openings of the status lists, timed too.
let openings: Timing[] = [];

async function setStatus(target: Target, row: number, status: (typeof statuses)[number]): Promise<Timing> {
  await target.evaluate(markStatusPicker, row);
  await quiet(target); // the scroll that brought the row into sight is drawn before the timing starts
  openings.push(await target.timed(openMarkedPicker));
  const label = await target.evaluate<string>(entryToChoose, statusLabels[status]);
  await quiet(target);
  return target.timed(chooseOption, label);
}

const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// The same changes in the bare web view: the least a frame of this engine, window and settings costs.
async function measureFloor(column: string) {
  const target = await openBareWindow();
  try {
    await target.evaluate(fillPage);
    await quiet(target);
    for (const [label, act] of [
      ["floor: one row's text", changeRowText],
      ["floor: one pill's colour", changePillColour],
      ['floor: 60-row body replaced', replaceBody],
    ] as const) {
      const samples: Timing[] = [];
      for (let i = 0; i < 20; i++) {
        samples.push(await target.timed(act, i));
        await quiet(target);
      }
      putTimings(label, column, samples);
    }
  } finally {
    await target.close();
  }
}

// Lets the page finish what a change left (the save, idle work) and samples the memory a few times.
async function settledMemory(target: Target): Promise<number> {
  await quiet(target);
  await new Promise((resolve) => setTimeout(resolve, 2_000));
  const samples: number[] = [];
  for (let i = 0; i < 5; i++) {
    await quiet(target);
    samples.push(await target.memoryMb());
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  return percentile(samples, 50);
}

// What 100 changes that each record an entry add (the undo stack holds at most 100), from a fresh start.
// Ten changes undone first let the engine collect what the load left (otherwise the collection falls
// among the 100 and the figure can come out below zero), and leave the undo stack empty again.
async function historyGrowth(target: Target, watch: RenameWatch): Promise<number> {
  await changes(target, watch, 10, (i) => setStatus(target, i * 13, statuses[i % 3]));
  await changes(target, watch, 10, () => target.timed(pressUndo));
  const start = await settledMemory(target);
  await changes(target, watch, 100, (i) => setStatus(target, i * 13, statuses[i % 3]));
  return (await settledMemory(target)) - start;
}

let breakdown: SaveBreakdown | undefined;

async function measure(target: Target, column: string, total: number) {
  const rounds = total >= 50_000 ? 8 : 20;
  breakdown = new SaveBreakdown();
  const watch = new RenameWatch(target.dataDir);
  put('start to first view (ms)', column, fmt(target.loadMs));
  await quiet(target);
  put(`memory after load (MB, ${target.memoryKind})`, column, fmt(await settledMemory(target)));

  const disk: number[] = [];
  if (parts.has('changes')) {
    openings = [];
    const status = await changes(target, watch, rounds, (i) => setStatus(target, i * 7, statuses[(i + 1) % 3]));
    putTimings('status list opened', column, openings);
    putTimings('status change', column, status.timings);

    const undo = await changes(target, watch, rounds, () => target.timed(pressUndo));
    putTimings('undo', column, undo.timings);

    await target.timed(openDetails, 3);
    const title = await changes(target, watch, rounds, async (i) => {
      await target.timed(typeTitle, `Titre modifié ${i}`);
      return target.timed(leaveTitle);
    });
    putTimings('title edit', column, title.timings);
    await target.timed(pressEscape);
    await quiet(target);
    disk.push(...status.disk, ...undo.disk, ...title.disk);
  }
  if (parts.has('search')) await measureSearch(target, column);
  if (parts.has('switches')) disk.push(...(await measureSwitches(target, watch, column, rounds)));
  const popupBench = {
    changes: changes.bind(null, target, watch),
    putTimings: (label: string, samples: Timing[]) => putTimings(label, column, samples),
    quiet: () => quiet(target),
  };
  if (parts.has('popups')) disk.push(...(await measurePopups(target, popupBench, rounds)));
  if (disk.length) put('change to data.json renamed (ms)', column, spread(disk));
  if (disk.length) plainWrites(target.dataDir, rounds, (metric, cell) => put(metric, column, cell));
  breakdown.put((metric, cell) => put(metric, column, cell));
  breakdown = undefined; // the history runs read no steps
  watch.close();
}

async function measureSearch(target: Target, column: string) {
  const keys: Timing[] = [];
  const further: Timing[] = []; // the strokes after a word's first, which narrow what it found
  for (const word of ['Tâche 12', 'projet 3']) {
    for (let n = 1; n <= word.length; n++) {
      const timing = await target.timed(typeKey, word.slice(0, n));
      keys.push(timing);
      if (n > 1) further.push(timing);
    }
    await target.timed(typeKey, '');
    await quiet(target);
  }
  putTimings('search key stroke', column, keys);
  putTimings('search key stroke typed further', column, further);
}

async function measureSwitches(target: Target, watch: RenameWatch, column: string, rounds: number) {
  const switches = new Map<string, Timing[]>();
  const switchDisk: number[] = [];
  for (let round = 0; round < Math.max(4, rounds / 2); round++) {
    for (const tab of tabs) {
      const { timings, disk } = await changes(target, watch, 1, () => target.timed(clickTab, tab));
      (switches.get(tab) ?? switches.set(tab, []).get(tab)!).push(...timings);
      switchDisk.push(...disk);
    }
  }
  for (const [tab, samples] of switches) putTimings(`switch to ${tab}`, column, samples);
  return switchDisk;
}

// One run of the history row, on a fresh start of its own; gives what its memory figure is.
async function measureHistory(open: () => Promise<Target>): Promise<string> {
  const target = await open();
  const watch = new RenameWatch(target.dataDir);
  try {
    history.push(await historyGrowth(target, watch));
    return target.memoryKind;
  } finally {
    watch.close();
    await target.close();
  }
}

let history: number[] = [];
const putHistory = (column: string, kind: string) =>
  put(
    `100 history entries (MB, ${kind}; min/median/max)`,
    column,
    [0, 50, 100].map((p) => growth(percentile(history, p))).join('/'),
  );

function printTable() {
  const width = Math.max(...[...table.keys()].map((k) => k.length));
  const cells = [...table.values()].flatMap((row) => [...row.values()]);
  const cellWidth = Math.max(...[...columns, ...cells].map((c) => c.length), 9);
  console.log(`${'p50/p95 in ms unless said'.padEnd(width)}  ${columns.map((c) => c.padStart(cellWidth)).join('  ')}`);
  for (const [metric, row] of table) {
    console.log(`${metric.padEnd(width)}  ${columns.map((c) => (row.get(c) ?? '–').padStart(cellWidth)).join('  ')}`);
  }
}

const args = process.argv.slice(2);
const sizes = args.map(Number).filter((n) => n > 0);
const option = (name: string) => args.find((a) => a.startsWith(`--${name}=`))?.slice(name.length + 3);
const only = option('only');
const memoryRuns = Number(option('memory-runs') ?? 3);
const parts = new Set((option('parts') ?? 'floor,changes,search,switches,popups').split(','));
const programEnv = Object.fromEntries(
  (process.env.VELMORA_BENCH_ENV ?? '')
    .split(/\s+/)
    .filter(Boolean)
    .map((pair) => pair.split('=', 2) as [string, string]),
);

for (const total of sizes.length ? sizes : [1_000, 10_000, 50_000, 100_000]) {
  const text = JSON.stringify(
    largeDocument({ projects: total / 20, tasksPerProject: 20, sessionsPerProject: 4 }),
    null,
    2,
  );
  const size = `${total / 1000}k (${(text.length / 1e6).toFixed(0)} MB)`;
  for (const [name, open, openForMemory] of [
    ['WebKitGTK', () => openProgram(text, programEnv), () => openProgram(text, programEnv, { jsHeap: true })],
    ['Chromium', () => openChromium(text), () => openChromium(text)],
  ] as const) {
    if (only && only !== name) continue;
    const column = `${name} ${size}`;
    columns.push(column);
    process.stderr.write(`measuring ${column}…\n`);
    put('load average at start (1/5/15 min)', column, loadAverage());
    if (name === 'WebKitGTK' && parts.has('floor')) await measureFloor(column);
    history = [];
    const target = await open();
    try {
      await measure(target, column, total);
    } finally {
      await target.close();
    }
    let historyKind = '';
    for (let run = 0; run < memoryRuns; run++) historyKind = await measureHistory(openForMemory);
    if (memoryRuns > 0) putHistory(column, historyKind);
    put('load average at end (1/5/15 min)', column, loadAverage());
    printTable(); // after each column, so that a long run interrupted still leaves its figures
  }
}
await closeChromium();
