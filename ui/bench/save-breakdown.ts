// The save's rows of the program benchmark: where the time from a change to "data.json" renamed in place
// goes, and beside it the floor, one write, fsync, rename and folder fsync of the same bytes in the same
// folder. The page's steps come from its marks "velmora:save-steps" and "velmora:save-sent", the host's
// from the line each save writes to the standard error with VELMORA_SAVE_TIMING set
// (host/commands/document/save_timing.h). All times are in ms since the epoch, on the same clock.
import { closeSync, fsyncSync, openSync, readFileSync, renameSync, rmSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { percentile } from './bench-harness';
import type { Target } from './program-targets';

type Put = (metric: string, cell: string) => void;
type Steps = Map<string, number>;

// The marks of the first save that began after the change at \`arguments[0]\`, once the page has its answer.
const pageMarks = `
  const since = arguments[0] - performance.timeOrigin;
  const deadline = performance.now() + 5000;
  return new Promise((done) => {
    const look = () => {
      const steps = performance.getEntriesByName('velmora:save-steps')[0]?.detail;
      const sent = performance.getEntriesByName('velmora:save-sent')[0]?.detail;
      // The page's clock may run apart from the system's, on which the host's times are.
      const skew = performance.timeOrigin + performance.now() - Date.now();
      if (steps && sent && steps.began >= since) done({ origin: performance.timeOrigin, skew, ...steps, posted: sent.posted });
      else if (performance.now() > deadline) done(null);
      else setTimeout(look, 2);
    };
    look();
  });`;

interface PageMarks {
  origin: number;
  skew: number;
  began: number;
  made: number;
  posted: number;
  answered: number;
}

// One host line: "velmora-save-timing at=… name=ms … end=…".
function hostLines(output: string): Steps[] {
  return [...output.matchAll(/^velmora-save-timing (.*)$/gm)].map(
    ([, fields]) =>
      new Map(
        fields
          .split(' ')
          .map((field) => [field.slice(0, field.lastIndexOf('=')), Number(field.slice(field.lastIndexOf('=') + 1))]),
      ),
  );
}

const spread = (values: number[]) => {
  const fmt = (v: number) => (Number.isNaN(v) ? '–' : Math.abs(v) < 10 ? v.toFixed(1) : Math.round(v).toString());
  return values.length ? `${fmt(percentile(values, 50))}/${fmt(percentile(values, 95))}` : '–';
};

export class SaveBreakdown {
  private readonly steps = new Map<string, number[]>();

  // Reads the steps of the save that followed the change made at `start` and renamed "data.json" at `renamed`.
  async add(target: Target, start: number, renamed: number): Promise<void> {
    // A program built without the log (an older build, to compare with) has no steps to wait for.
    if (!target.output?.().includes('velmora-save-timing')) return;
    const page = await target.evaluate<PageMarks | null>(pageMarks, start);
    const host = hostLines(target.output?.() ?? '').find((line) => (line.get('at') ?? 0) >= start);
    if (!page || !host) return;
    const at = (t: number) => page.origin + t;
    this.push('page clock ahead of the system', page.skew);
    this.push('page: change handled, frame drawn', at(page.began) - start);
    this.push('page: pieces made', page.made - page.began);
    this.push('page: message posted', page.posted - page.made);
    this.push('bridge: posted to host worker', host.get('at')! - at(page.posted));
    for (const [name, ms] of host) if (name !== 'at' && name !== 'end') this.push(`host: ${name}`, ms);
    this.push('host: renamed, seen by the bench', renamed - host.get('at')!);
    this.push('bridge: answer back to the page', at(page.answered) - host.get('end')!);
  }

  put(put: Put): void {
    for (const [name, values] of this.steps) put(`  save: ${name}`, spread(values));
  }

  private push(name: string, ms: number) {
    if (!this.steps.has(name)) this.steps.set(name, []);
    this.steps.get(name)!.push(ms);
  }
}

// The floor, `rounds` times: "data.json"'s bytes written to a new file in its folder, flushed, renamed into
// place under another name, and the folder flushed, as the host does it, with nothing else.
export function plainWrites(dataDir: string, rounds: number, put: Put): void {
  const bytes = readFileSync(join(dataDir, 'data.json'));
  const temp = join(dataDir, 'plain.json.tmp');
  const file = join(dataDir, 'plain.json');
  const steps = new Map<string, number[]>([
    ['write', []],
    ['fsync', []],
    ['rename', []],
    ['folder fsync', []],
  ]);
  const totals: number[] = [];
  for (let round = 0; round < rounds; round++) {
    const times = [performance.now()];
    const fd = openSync(temp, 'w');
    writeSync(fd, bytes);
    times.push(performance.now());
    fsyncSync(fd);
    closeSync(fd);
    times.push(performance.now());
    renameSync(temp, file);
    times.push(performance.now());
    const folder = openSync(dataDir, 'r');
    fsyncSync(folder);
    closeSync(folder);
    times.push(performance.now());
    [...steps.values()].forEach((values, i) => values.push(times[i + 1] - times[i]));
    totals.push(times[4] - times[0]);
  }
  rmSync(file, { force: true });
  put('plain write of the same bytes (ms)', spread(totals));
  for (const [name, values] of steps) put(`  plain: ${name}`, spread(values));
}
