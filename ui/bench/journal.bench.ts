// Repaint times of the sessions journal in Chromium with 5,000 sessions, spread over 100 projects
// of 100 sub-tasks each (10,100 tasks), then all on one project: opening the journal, typing in its
// search, switching to a task's history and back. Each figure is the time from the user's event to
// the next frame, so it covers the redraw, style, layout and paint. The first document has 2,534
// tasks in progress for the in-progress menu.
//
//   cd ui && npm run build && npx vite-node bench/journal.bench.ts
import { benchmarkDocument } from '../e2e/fixtures/journal-document';
import { closeAll, launchBrowser, openApp, serveDist } from '../e2e/harness/browser';

const RUNS = 7;

// In the page: runs `act`, then waits for the frame after it.
async function timed(page: import('playwright-core').Page, act: string, arg?: unknown): Promise<number> {
  return page.evaluate(
    async ([body, value]) => {
      const run = new Function('value', body) as (value: unknown) => void;
      const start = performance.now();
      run(value);
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      return performance.now() - start;
    },
    [act, arg] as const,
  );
}

const clickText = (selector: string, text: string) =>
  `[...document.querySelectorAll(${JSON.stringify(selector)})].find((el) => el.textContent.includes(${JSON.stringify(text)})).click();`;
const typeInSearch = `const input = document.querySelector('.sessions-search input');
  input.value = value; input.dispatchEvent(new Event('input', { bubbles: true }));`;

function summary(name: string, samples: number[]): string {
  const sorted = [...samples].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${name.padEnd(34)} median ${median.toFixed(1).padStart(6)} ms   max ${sorted[sorted.length - 1].toFixed(1).padStart(6)} ms   (${samples.length} runs)`;
}

async function measure(label: string, document: unknown) {
  const browser = await launchBrowser();
  const server = await serveDist();
  const page = await openApp(browser, server, { document });
  const results: Record<string, number[]> = { open: [], type: [], history: [], back: [], menu: [], picker: [] };

  for (let run = 0; run < RUNS; run++) {
    results.open.push(await timed(page, clickText('.nav-item', 'Sessions')));
    for (const text of ['r', 're', 'rev', 'revu', 'revue', 'revue avec', ''])
      results.type.push(await timed(page, typeInSearch, text));
    results.history.push(await timed(page, `document.querySelectorAll('.commit-row.clickable')[${run}].click();`));
    results.back.push(await timed(page, clickText('.back-btn', 'Toutes les sessions')));
    results.menu.push(await timed(page, `document.querySelector('.sessions-toolbar .menu-anchor > button').click();`));
    results.picker.push(await timed(page, `document.querySelectorAll('.popover-list > button')[${run + 1}].click();`));
    await timed(page, clickText('.nav-item', 'Tâches'));
  }

  console.log(`${label}, Chromium headless:`);
  console.log(summary('open the journal', results.open));
  console.log(summary('type in its search (per key)', results.type));
  console.log(summary('switch to a task’s history', results.history));
  console.log(summary('back to all sessions', results.back));
  console.log(summary('open the in-progress menu', results.menu));
  console.log(summary('history from the in-progress menu', results.picker));
  await closeAll();
}

await measure('5,000 sessions over 100 projects, 10,100 tasks', benchmarkDocument(100, 100, 5000));
await measure('5,000 sessions on one project, 101 tasks', benchmarkDocument(1, 100, 5000));
