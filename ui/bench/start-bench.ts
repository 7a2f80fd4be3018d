// Start-up of the real program alone: process start to the first view, several starts per size, with the
// page's own start-up marks (performance.mark) and navigation timing, relative to process start.
// Usage (under scripts/with-display.sh, after a build): vite-node bench/start-bench.ts [sizes…] [--runs=n]
import { largeDocument } from '../e2e/fixtures/large-document';
import { percentile } from './bench-harness';
import { App } from '../e2e/harness/webdriver';
import { processStart } from './program-targets';

const phasesScript = `const t = performance.timeOrigin;
  const nav = performance.getEntriesByType('navigation')[0] || {};
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  const out = { 'page created': t, 'page fetched': t + (nav.responseEnd || 0),
    'DOM ready': t + (nav.domContentLoadedEventStart || 0), 'page loaded': t + (nav.loadEventEnd || 0) };
  for (const mark of performance.getEntriesByType('mark')) out[mark.name] = t + mark.startTime;
  if (paint) out['first paint'] = t + paint.startTime;
  return out;`;

const args = process.argv.slice(2);
const runs = Number(args.find((a) => a.startsWith('--runs='))?.slice(7) ?? 3);
const sizes = args.map(Number).filter((n) => n > 0);
// Variables for the program's environment, as for program-bench.ts: VELMORA_BENCH_ENV="NAME=value …".
const env = Object.fromEntries(
  (process.env.VELMORA_BENCH_ENV ?? '')
    .split(/\s+/)
    .filter(Boolean)
    .map((pair) => pair.split('=', 2) as [string, string]),
);

for (const total of sizes.length ? sizes : [1_000, 10_000, 100_000]) {
  const text = JSON.stringify(
    largeDocument({ projects: total / 20, tasksPerProject: 20, sessionsPerProject: 4 }),
    null,
    2,
  );
  const samples = new Map<string, number[]>();
  for (let run = 0; run < runs; run++) {
    const app = await App.start({ files: { 'data.json': text }, ownProcess: true, env, readyTimeoutMs: 300_000 });
    try {
      await app.waitFor('document.querySelector(".issue-table")', { timeoutMs: 300_000, intervalMs: 20 });
      const phases = await app.execute<Record<string, number>>(phasesScript);
      const start = await processStart(app.pid!);
      if (process.env.VELMORA_START_LOG)
        console.log(
          app.programOutput
            .join('')
            .replace(/TIMING (.*) (\d+)$/gm, (_m, name, at) => `TIMING ${name} ${Number(at) - start}`),
        );
      for (const [name, at] of Object.entries(phases)) {
        if (!samples.has(name)) samples.set(name, []);
        samples.get(name)!.push(at - start);
      }
    } finally {
      await app.close();
    }
  }
  const rows = [...samples].sort((a, b) => percentile(a[1], 50) - percentile(b[1], 50));
  console.log(
    `${total / 1000}k tasks (${(text.length / 1e6).toFixed(0)} MB), ${runs} starts, ms after process start (median; min–max)`,
  );
  for (const [name, values] of rows) {
    console.log(
      `  ${name.padEnd(22)} ${percentile(values, 50).toFixed(0).padStart(6)}  (${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`,
    );
  }
}
