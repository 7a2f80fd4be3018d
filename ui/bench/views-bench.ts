// How long the board, groups view and timeline take to answer in Chromium at 1,000, 10,000 and
// 100,000 tasks (a tenth of them top-level, nine sub-tasks each, two sessions per top-level task):
// a switch from the list to the view, a status change from one of the view's status pickers (its list
// opened beforehand, the choice timed; the timeline has none: its changes come from the list's), an
// undo and a redo from the keyboard, and a click that selects an item. Prints p50/p95 per action; asserts nothing.
// Run from ui/ after `npm run build`: node_modules/.bin/vite-node bench/views-bench.ts [total ...] [tab ...]
// The columns "script", "work" and "frame" are explained in bench-harness.ts.
import { benchDay, benchDocument, statuses } from './bench-document';
import { closeAll } from '../e2e/harness/browser';
import {
  chooseOption,
  clickText,
  openList,
  openWithHost,
  pressEscape,
  pressUndo,
  reporter,
  type Sample,
  statusLabels,
  timed,
} from './bench-harness';

const report = reporter(28);

// Dated sub-tasks and two sessions a project: what the board, groups and timeline draw.
const benchTrees = (total: number) =>
  benchDocument(total, { sessions: 2, child: (r, c) => ({ startDate: benchDay((r + c) % 330) }) });

const statusPickers = '.content-view [role="combobox"][aria-label="Statut"]';
const pressRedo = `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'y', ctrlKey: true, bubbles: true }));`;
const clickItem = `document.querySelectorAll(value.selector)[value.index]?.click();`;

const views = [
  { tab: 'Tableau', item: '.card' },
  { tab: 'Groupes', item: '.group-row' },
  { tab: 'Chronologie', item: '.tl-row' },
];

async function measure(total: number) {
  const page = await openWithHost(JSON.stringify(benchTrees(total)), 120_000);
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
    const hasPickers = await page.locator(statusPickers).count();
    // A view without pickers gets its changes from the list's, so that it has something to undo.
    if (!hasPickers) await timed(page, clickText, { selector: '.view-tab', text: 'Liste' });
    for (let i = 0; i < 2 * rounds; i++) {
      await openList(page, statusPickers, i * 3);
      changes.push(await timed(page, chooseOption, statusLabels[statuses[(i + 1) % 3]]));
    }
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
