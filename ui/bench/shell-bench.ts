// How long the application frame takes to answer in Chromium, at 1,000 and 10,000 tasks (a tenth of
// them top-level, five sessions per top-level task): a status change from a list picker, a key
// stroke in the search field, an undo from the keyboard, a switch of view and of section.
// Prints p50/p95 per action; asserts nothing.
// Run from ui/ after `npm run build`: node_modules/.bin/vite-node bench/shell-bench.ts
// The columns "script", "work" and "frame" are explained in bench-harness.ts.
import { benchDocument, statuses } from './bench-document';
import { closeAll } from '../e2e/harness/browser';
import {
  chooseOption,
  clickText,
  openList,
  openWithHost,
  pressUndo,
  reporter,
  type Sample,
  statusLabels,
  timed,
} from './bench-harness';

const report = reporter(26);

// Archived trees, descriptions and five sessions a project: what the shell's search and counts go through.
const benchTrees = (total: number) =>
  benchDocument(total, {
    sessions: 5,
    project: (r) => ({ description: `Description du projet ${r}`, archived: r % 10 === 9 }),
    child: (r) => ({ archived: r % 10 === 9 }),
  });

const rowPickers = '.issue-table tbody tr[data-task-id] [role="combobox"][aria-label="Statut"]';
const typeKey = `
  const input = document.getElementById('global-search');
  input.value = value;
  input.dispatchEvent(new Event('input', { bubbles: true }));`;

async function measure(total: number) {
  const page = await openWithHost(JSON.stringify(benchTrees(total)));
  console.log(`${total} tasks (${total / 10} top-level, ${total / 2} sessions)`);

  const status: Sample[] = [];
  for (let i = 0; i < 40; i++) {
    await openList(page, rowPickers, i * 7);
    status.push(await timed(page, chooseOption, statusLabels[statuses[(i + 1) % 3]]));
  }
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
    sections.push(
      await timed(page, clickText, { selector: '.sidebar .nav-item', text: round % 2 ? 'Tâches' : 'Archives' }),
    );
  }
  report('section Tâches / Archives', sections);
  await closeAll();
}

await measure(1_000);
await measure(10_000);
