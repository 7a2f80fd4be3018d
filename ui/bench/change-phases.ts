// Where the frame of a small change goes in the program's own web view (WebKitGTK, which has no profiler to
// drive): a status change and an undo, each split into the page's JavaScript (the handler and the rendering
// it queues), the style and layout it leaves (forced at once), the wait for the frame to begin, the frame's
// rendering (up to the first task after it) and what runs after it before a message gets through (the save's
// start), which the benchmark's "frame" also holds. Means over `rounds`, as the page's clock counts whole ms.
// VELMORA_PHASES_CSS adds a style sheet first, to see what a rule of the page costs.
//
//   VELMORA_BIN=../build/bin/velmora ../scripts/with-display.sh node_modules/.bin/vite-node bench/change-phases.ts [total]
import { largeDocument } from '../e2e/fixtures/large-document';
import { chooseOption, statusLabels } from './bench-harness';
import { openProgram, type Target } from './program-targets';

const rounds = 20;

// Times each callback of a timer, a frame or a message port, so the tasks around a frame can be told apart.
const recordTasks = `
  window.benchTasks = [];
  const record = (f) => function (...args) {
    const start = performance.now();
    try { return f.apply(this, args); } finally { window.benchTasks.push(start); }
  };
  const setTimer = window.setTimeout;
  window.setTimeout = (f, ...rest) => setTimer(typeof f === 'function' ? record(f) : f, ...rest);
  const port = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');
  Object.defineProperty(MessagePort.prototype, 'onmessage', { ...port, set(f) { port.set.call(this, f && record(f)); } });`;

const measurePhases = `
  const [act, value] = arguments[0];
  let frameStart = 0;
  const painted = new Promise((done) => requestAnimationFrame(() => {
    frameStart = performance.now();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close(); // a port with a listener is otherwise kept alive, with all the call held
      done(performance.now());
    };
    channel.port2.postMessage(0);
  }));
  const t0 = performance.now();
  (0, eval)('(value) => {' + act + '\\n}')(value);
  await new Promise((done) => queueMicrotask(done)); // the rendering the page queued as a microtask
  const script = performance.now();
  document.body.offsetHeight;
  const styled = performance.now();
  const end = await painted;
  const after = window.benchTasks.filter((t) => t > frameStart + 1).sort((a, b) => a - b)[0] ?? end;
  const rendered = Math.min(after, end);
  return { script: script - t0, style: styled - script, wait: frameStart - styled, render: rendered - frameStart, after: end - rendered };`;

type Phases = Record<'script' | 'style' | 'wait' | 'render' | 'after', number>;

const markPicker = `
  const rows = [...document.querySelectorAll('.issue-table tbody tr[data-task-id]')].filter((row) => {
    const box = row.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= innerHeight;
  });
  document.querySelectorAll('[data-bench-picker]').forEach((picker) => picker.removeAttribute('data-bench-picker'));
  const picker = rows[arguments[0] % rows.length].querySelector('[role="combobox"][aria-label="Statut"]');
  picker.scrollIntoView({ block: 'center' });
  picker.setAttribute('data-bench-picker', '');`;
const openPicker = `document.querySelector('[data-bench-picker]').click();`;
const entryNotChosen = `
  const options = [...document.querySelectorAll('[role="listbox"] [role="option"]')];
  const free = options.filter((o) => o.getAttribute('aria-selected') !== 'true');
  return (free.find((o) => o.textContent === arguments[0]) ?? free[0]).textContent;`;
const pressUndo = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));`;

const quiet = (target: Target) =>
  target.evaluate(`return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 300)));`);
const phases = (target: Target, act: string, value?: unknown) => target.evaluate<Phases>(measurePhases, [act, value]);

function print(label: string, samples: Phases[]) {
  const mean = (key: keyof Phases) => (samples.reduce((sum, s) => sum + s[key], 0) / samples.length).toFixed(1);
  const keys = ['script', 'style', 'wait', 'render', 'after'] as const;
  console.log(`${label.padEnd(14)} ${keys.map((key) => `${key} ${mean(key)}`).join('  ')}`);
}

const total = Number(process.argv[2] ?? 10_000);
const text = JSON.stringify(
  largeDocument({ projects: total / 20, tasksPerProject: 20, sessionsPerProject: 4 }),
  null,
  2,
);
const target = await openProgram(text);
try {
  await target.evaluate(recordTasks);
  await target.evaluate(
    `const sheet = document.createElement('style'); sheet.textContent = arguments[0]; document.head.append(sheet);`,
    process.env.VELMORA_PHASES_CSS ?? '',
  );
  const statuses: Phases[] = [];
  const undos: Phases[] = [];
  const labels = Object.values(statusLabels);
  for (let i = 0; i < rounds; i++) {
    await target.evaluate(markPicker, i * 7);
    await quiet(target);
    await target.evaluate(openPicker);
    await quiet(target);
    const label = await target.evaluate<string>(entryNotChosen, labels[i % labels.length]);
    statuses.push(await phases(target, chooseOption, label));
    await quiet(target);
    undos.push(await phases(target, pressUndo));
    await quiet(target);
  }
  console.log(`${total} tasks, ms (means of ${rounds})`);
  print('status change', statuses);
  print('undo', undos);
} finally {
  await target.close();
}
