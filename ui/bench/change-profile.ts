// Where the JavaScript of a small change goes, by function: the built UI (VELMORA_BENCH_DIST, best an
// unminified build: `npx vite build --minify false --outDir /tmp/dist-plain`) in Chromium behind a stand-in
// host, a status change, an undo and a title edit, each run `rounds` times under the CPU profiler; prints
// the functions with the most time of their own, per change. The same code runs in the program's web view,
// so what grows here with the document grows there.
//
//   node_modules/.bin/vite-node bench/change-profile.ts [total ...]
import type { CDPSession } from 'playwright-core';
import { largeDocument } from '../e2e/fixtures/large-document';
import { launchBrowser, serveDist, DEFAULT_VIEWPORT } from '../e2e/harness/browser';
import { chooseOption, installStandInHost, openList, pressUndo, statusLabels, timed } from './bench-harness';

interface ProfileNode {
  id: number;
  callFrame: { functionName: string; url: string; lineNumber: number };
  hitCount: number;
}

const rounds = 10;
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

async function profiled(cdp: CDPSession, label: string, run: (i: number) => Promise<unknown>) {
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  for (let i = 0; i < rounds; i++) await run(i);
  const { profile } = await cdp.send('Profiler.stop');
  const times = selfTimes(profile as never).sort((a, b) => b[1] - a[1]);
  const total = times.reduce((sum, [, ms]) => sum + ms, 0);
  console.log(`  ${label}: ${(total / rounds).toFixed(1)} ms of JavaScript per change`);
  for (const [name, ms] of times.slice(0, shown)) console.log(`    ${(ms / rounds).toFixed(2).padStart(7)}  ${name}`);
}

const sizes = process.argv.slice(2).map(Number).filter(Boolean);
const browser = await launchBrowser();
const server = await serveDist(process.env.VELMORA_BENCH_DIST);
for (const total of sizes.length ? sizes : [1_000, 10_000, 100_000]) {
  const text = JSON.stringify(largeDocument({ projects: total / 20, tasksPerProject: 20, sessionsPerProject: 4 }));
  const context = await browser.newContext({ viewport: DEFAULT_VIEWPORT, locale: 'fr-FR' });
  await context.addInitScript(installStandInHost, text);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('.issue-table', { timeout: 300_000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  console.log(`${total} tasks`);
  const statuses = Object.values(statusLabels);
  await profiled(cdp, 'status change', async (i) => {
    await openList(page, '.issue-table tbody tr [role="combobox"][aria-label="Statut"]', i * 3);
    await timed(page, chooseOption, statuses[i % 3]);
  });
  await profiled(cdp, 'undo', () => timed(page, pressUndo));
  await page.locator('.issue-table tbody tr[data-task-id]').nth(3).click();
  await profiled(cdp, 'title edit', async (i) => {
    await page.fill('.details-title', `Titre modifié ${i}`);
    await timed(page, `document.querySelector('.details-title').blur();`);
  });
  await context.close();
}
await browser.close();
await server.close();
