// Start-up and frame times of the real program under each rendering setting of WebKitGTK, to choose the
// fastest where only a software OpenGL renderer exists (as under Xvfb): DMA-BUF renderer on or off, and
// Skia's CPU rendering. Prints the median start to first view and p50/p95 of view switches per setting.
// Run from the top after a build: ./scripts/bench-program.sh is for the full table; this one with
//   ./scripts/with-display.sh env VELMORA_BIN=build/bin/velmora ui/node_modules/.bin/vite-node ui/bench/render-path-bench.ts
import { largeDocument } from '../e2e/fixtures/large-document';
import { percentile } from './bench-harness';
import { openProgram } from './program-targets';

// The display script turns the DMA-BUF renderer off for every test; each setting here says its own.
delete process.env.WEBKIT_DISABLE_DMABUF_RENDERER;

const settings: Record<string, Record<string, string>> = {
  'DMA-BUF renderer, GPU painting': { WEBKIT_DISABLE_DMABUF_RENDERER: '0' },
  'no DMA-BUF renderer, GPU painting': { WEBKIT_DISABLE_DMABUF_RENDERER: '1' },
  'DMA-BUF renderer, CPU painting': { WEBKIT_DISABLE_DMABUF_RENDERER: '0', WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' },
  'no DMA-BUF renderer, CPU painting': { WEBKIT_DISABLE_DMABUF_RENDERER: '1', WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' },
  'as the program chooses': {},
};

const clickTab = `[...document.querySelectorAll('.view-tab')].find((e) => e.textContent.includes(value)).click();`;
const text = JSON.stringify(largeDocument({ projects: 50, tasksPerProject: 20, sessionsPerProject: 4 }), null, 2);
const starts = Number(process.argv[2] ?? 4);

for (const [name, env] of Object.entries(settings)) {
  const loads: number[] = [];
  const frames: number[] = [];
  for (let run = 0; run < starts; run++) {
    const target = await openProgram(text, env);
    loads.push(target.loadMs);
    for (let round = 0; round < 3; round++) {
      for (const tab of ['Tableau', 'Groupes', 'Chronologie', 'Liste'])
        frames.push((await target.timed(clickTab, tab)).frame);
    }
    await target.close();
  }
  const ms = (v: number) => Math.round(v).toString().padStart(5);
  console.log(
    `${name.padEnd(36)} start ${ms(percentile(loads, 50))} ms   view switch frame p50 ${ms(percentile(frames, 50))} p95 ${ms(percentile(frames, 95))} ms`,
  );
}
