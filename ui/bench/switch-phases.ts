// Where a view switch's time goes in the real program (WebKitGTK): from the tab's click to the end of its
// handler (with the redraw, which this engine runs before the handler returns), to the start of the next
// frame (the script's work, done), and to the first task after that frame (its style, layout and paint).
// Medians of `rounds` switches to each tab; set them beside the bare window's "60-row body replaced".
//
//   scripts/with-display.sh node_modules/.bin/vite-node bench/switch-phases.ts [total] (VELMORA_BIN: the program)
import { largeDocument } from '../e2e/fixtures/large-document';
import { openProgram } from './program-targets';

const rounds = 10;
const tabs = ['Tableau', 'Groupes', 'Chronologie', 'Liste'];

const switchTimed = `
  const tab = arguments[0];
  return new Promise((resolve) => {
    const marks = {};
    const t0 = performance.now();
    requestAnimationFrame(() => {
      marks.frameStart = performance.now() - t0;
      setTimeout(() => resolve({ ...marks, frameEnd: performance.now() - t0 }), 0);
    });
    const handled = () => (marks.handled = performance.now() - t0);
    window.addEventListener('click', handled);
    [...document.querySelectorAll('.view-tab')].find((e) => e.textContent.includes(tab)).click();
    window.removeEventListener('click', handled);
  });`;

const total = Number(process.argv[2] ?? 10_000);
const text = JSON.stringify(
  largeDocument({ projects: total / 20, tasksPerProject: 20, sessionsPerProject: 4 }),
  null,
  2,
);
const target = await openProgram(text);
const marks = new Map<string, Record<string, number>[]>();
for (let round = 0; round < rounds; round++) {
  for (const tab of tabs) {
    marks.set(tab, [...(marks.get(tab) ?? []), await target.evaluate<Record<string, number>>(switchTimed, tab)]);
    await new Promise((resolve) => setTimeout(resolve, 300)); // the choice's save, as a person's pace leaves
  }
}
await target.close();

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`${total} tasks, medians in ms: handler (with the redraw) / to the frame's start / to its end`);
for (const [tab, samples] of marks) {
  const [handled, start, end] = ['handled', 'frameStart', 'frameEnd'].map((k) => median(samples.map((s) => s[k])));
  console.log(`  switch to ${tab.padEnd(12)} ${[handled, start, end].map(Math.round).join(' / ')}`);
}
