// Where the JavaScript of a small change goes, by function: the built UI (VELMORA_BENCH_DIST, best an
// unminified build: `npx vite build --minify false --outDir /tmp/dist-plain`) in Chromium behind a stand-in
// host, a status change, an undo, a title edit and a search key stroke typed further, each run `rounds`
// times under the CPU profiler; prints the functions with the most time of their own, per change. The same code runs in the program's web view,
// so what grows here with the document grows there.
//
//   node_modules/.bin/vite-node bench/change-profile.ts [total ...]
import type { CDPSession } from 'playwright-core';
import { launchBrowser, serveDist } from '../e2e/harness/browser';
import { chooseOption, openList, openProfiledPage, pressEscape, pressUndo, statusLabels, timed } from './bench-harness';

interface ProfileNode {
  id: number;
  callFrame: { functionName: string; url: string; lineNumber: number };
  hitCount: number;
}

const rounds = 10;
const typeSearch = `const input = document.getElementById('global-search');
  input.value = value;
  input.dispatchEvent(new Event('input', { bubbles: true }));`;
const shown = 14;

function selfTimes(profile: { nodes: ProfileNode[]; samples: number[]; timeDeltas: number[] }) {
  const byNode = new Map(profile.nodes.map((node) => [node.id, node]));
  const times = new Map<string, number>();
  profile.samples.forEach((id, i) => {
    const frame = byNode.get(id)!.callFrame;
    const name = `${frame.functionName || '(anonymous)'} ${frame.url.split('/').pop()}:${frame.lineNumber + 1}`;
    times.set(name, (times.get(name) ?? 0) + profile.timeDeltas[i] / 1000);
  });
  return [...times].filter(([name]) => !name.startsWith('(idle)') && !name.startsWith('(program)'));
}

// `run` makes one round's changes (`per` of them) under the profiler; `setUp` readies a round, unprofiled.
async function profiled(
  cdp: CDPSession,
  label: string,
  run: (i: number) => Promise<unknown>,
  { setUp, per = 1 }: { setUp?: (i: number) => Promise<unknown>; per?: number } = {},
) {
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const times = new Map<string, number>();
  for (let i = 0; i < rounds; i++) {
    await setUp?.(i);
    await cdp.send('Profiler.start');
    await run(i);
    const { profile } = await cdp.send('Profiler.stop');
    for (const [name, ms] of selfTimes(profile as never)) times.set(name, (times.get(name) ?? 0) + ms);
  }
  const changes = rounds * per;
  const sorted = [...times].sort((a, b) => b[1] - a[1]);
  const total = sorted.reduce((sum, [, ms]) => sum + ms, 0);
  console.log(`  ${label}: ${(total / changes).toFixed(1)} ms of JavaScript per change`);
  for (const [name, ms] of sorted.slice(0, shown)) console.log(`    ${(ms / changes).toFixed(2).padStart(7)}  ${name}`);
}

const sizes = process.argv.slice(2).map(Number).filter(Boolean);
const browser = await launchBrowser();
const server = await serveDist(process.env.VELMORA_BENCH_DIST);
for (const total of sizes.length ? sizes : [1_000, 10_000, 100_000]) {
  const { context, page, cdp } = await openProfiledPage(browser, server.url, total);
  console.log(`${total} tasks`);
  const statuses = Object.values(statusLabels);
  await profiled(cdp, 'status change', (i) => timed(page, chooseOption, statuses[i % 3]), {
    setUp: (i) => openList(page, '.issue-table tbody tr [role="combobox"][aria-label="Statut"]', i * 3),
  });
  await profiled(cdp, 'undo', () => timed(page, pressUndo));
  await page.locator('.issue-table tbody tr[data-task-id]').nth(3).click();
  await profiled(cdp, 'title edit', () => timed(page, `document.querySelector('.details-title').blur();`), {
    setUp: (i) => page.fill('.details-title', `Titre modifié ${i}`),
  });
  await timed(page, pressEscape);
  // Each round types a word from its first letter; the strokes typed further are profiled.
  const words = ['Tâche 12', 'projet 3'];
  await profiled(
    cdp,
    'search key stroke typed further',
    async (i) => {
      const word = words[i % 2];
      for (let n = 2; n <= word.length; n++) await timed(page, typeSearch, word.slice(0, n));
    },
    {
      setUp: async (i) => {
        await timed(page, typeSearch, '');
        await timed(page, typeSearch, words[i % 2].slice(0, 1));
      },
      per: words[0].length - 1,
    },
  );
  await context.close();
}
await browser.close();
await server.close();
