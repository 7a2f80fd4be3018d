// Where the JavaScript of a view switch goes, by function: the built UI (VELMORA_BENCH_DIST, best an
// unminified build: `npx vite build --minify false --outDir /tmp/dist-plain`) in Chromium behind a stand-in
// host, each tab clicked `rounds` times under the CPU profiler; prints, per switch, the functions with the
// most time of their own and with what they call. The same code runs in the program's web view.
//
//   node_modules/.bin/vite-node bench/switch-profile.ts [total ...] (under scripts/with-display.sh;
//   VELMORA_PROFILE_AFTER_MS, VELMORA_PROFILE_SHOWN: see below)
import type { CDPSession, Page } from 'playwright-core';
import { launchBrowser, serveDist } from '../e2e/harness/browser';
import { clickText, openProfiledPage, timed } from './bench-harness';

interface ProfileNode {
  id: number;
  callFrame: { functionName: string; url: string; lineNumber: number };
  children?: number[];
}

// Time per function, its own and with what it calls (each function counted once per sample).
function functionTimes(profile: { nodes: ProfileNode[]; samples: number[]; timeDeltas: number[] }) {
  const byNode = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map<number, number>();
  for (const node of profile.nodes) for (const child of node.children ?? []) parent.set(child, node.id);
  const nameOf = ({ callFrame: frame }: ProfileNode) =>
    `${frame.functionName || '(anonymous)'} ${frame.url.split('/').pop()}:${frame.lineNumber + 1}`;
  const own = new Map<string, number>();
  const within = new Map<string, number>();
  profile.samples.forEach((id, i) => {
    const ms = profile.timeDeltas[i] / 1000;
    const name = nameOf(byNode.get(id)!);
    if (name.startsWith('(idle)') || name.startsWith('(program)')) return;
    own.set(name, (own.get(name) ?? 0) + ms);
    const stack = new Set<string>();
    for (let at: number | undefined = id; at !== undefined; at = parent.get(at)) stack.add(nameOf(byNode.get(at)!));
    for (const caller of stack) within.set(caller, (within.get(caller) ?? 0) + ms);
  });
  return { own, within };
}

const rounds = 6;
// The profile runs from the click to the first task after the next frame, and `afterMs` more (0: the
// switch's frame alone; 300 takes in its save and the idle work it starts).
const afterMs = Number(process.env.VELMORA_PROFILE_AFTER_MS ?? 0);
const settleMs = 1_000;
const shown = Number(process.env.VELMORA_PROFILE_SHOWN ?? 16); // functions printed per list
const tabs = ['Tableau', 'Groupes', 'Chronologie', 'Liste'];

// Switches to `tab` from each round's start on the list, profiling the switch alone.
async function profiled(page: Page, cdp: CDPSession, tab: string) {
  const own = new Map<string, number>();
  const within = new Map<string, number>();
  const add = (to: Map<string, number>, from: Map<string, number>) =>
    from.forEach((ms, name) => to.set(name, (to.get(name) ?? 0) + ms));
  for (let i = 0; i < rounds; i++) {
    await timed(page, clickText, { selector: '.view-tab', text: tab === 'Liste' ? 'Tableau' : 'Liste' });
    await page.waitForTimeout(settleMs); // what the switch before left (its save, idle work) is done
    await cdp.send('Profiler.start');
    await timed(page, clickText, { selector: '.view-tab', text: tab });
    await page.waitForTimeout(afterMs);
    const { profile } = await cdp.send('Profiler.stop');
    const times = functionTimes(profile as never);
    add(own, times.own);
    add(within, times.within);
  }
  const total = [...own.values()].reduce((sum, ms) => sum + ms, 0);
  console.log(`  switch to ${tab}: ${(total / rounds).toFixed(1)} ms of JavaScript per switch`);
  const print = (times: Map<string, number>) =>
    [...times]
      .sort((a, b) => b[1] - a[1])
      .slice(0, shown)
      .forEach(([name, ms]) => console.log(`    ${(ms / rounds).toFixed(2).padStart(7)}  ${name}`));
  console.log('   own time:');
  print(own);
  console.log('   with what it calls:');
  print(within);
}

const sizes = process.argv.slice(2).map(Number).filter(Boolean);
const browser = await launchBrowser();
const server = await serveDist(process.env.VELMORA_BENCH_DIST);
for (const total of sizes.length ? sizes : [10_000, 100_000]) {
  const { context, page, cdp } = await openProfiledPage(browser, server.url, total);
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  console.log(`${total} tasks`);
  for (const tab of tabs) await profiled(page, cdp, tab);
  await context.close();
}
await browser.close();
await server.close();
