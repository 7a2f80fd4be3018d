// A large generated document in the real program (10,000 tasks, or 100,000 tasks and 20,000 sessions
// with VELMORA_LONG=1): it loads, every view and the journal open, and a change reaches "data.json".
// Prints how long each step took and the memory of the program's processes: figures to read, not limits.
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';
import { largeDocument, suiteSize } from '../fixtures/large-document';

afterAll(closeAllApps);

// The program started from this run's copy of the executable, and every process under it (the web
// view's processes), by their resident memory.
function residentMegabytes(app: App): number {
  const pids = readdirSync('/proc').filter((name) => /^\d+$/.test(name));
  const program = pids.find((pid) => {
    try {
      return readlinkSync(`/proc/${pid}/exe`) === join(app.dir, 'velmora');
    } catch {
      return false;
    }
  });
  if (program === undefined) return NaN;
  let total = 0;
  const visit = (pid: string) => {
    try {
      total += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1] ?? 0);
      for (const child of readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean))
        visit(child);
    } catch {
      // gone meanwhile
    }
  };
  visit(program);
  return Math.round(total / 1024);
}

async function timed(figures: string[], label: string, step: () => Promise<unknown>): Promise<void> {
  const started = performance.now();
  await step();
  figures.push(`${label} ${Math.round(performance.now() - started)} ms`);
}

describe('a large generated document in the program', () => {
  it('loads, opens every view and the journal, and saves a change to data.json', async () => {
    const text = JSON.stringify(largeDocument(suiteSize), null, 2);
    const figures: string[] = [`document ${(text.length / 1e6).toFixed(1)} MB`];
    let app!: App;
    await timed(figures, 'start to first view', async () => {
      app = await App.start({ files: { 'data.json': text } });
      await app.waitFor('document.querySelector("#root > *")', { timeoutMs: 300_000 });
    });
    figures.push(`memory after load ${residentMegabytes(app)} MB`);

    for (const tab of await app.findAll('.view-tab')) {
      const name = (await app.text(tab)).trim();
      await timed(figures, `view ${name}`, async () => {
        await app.click(tab);
        await app.waitFor(`document.querySelector(".view-tab.active")?.textContent.includes(${JSON.stringify(name)})`, {
          timeoutMs: 300_000,
        });
      });
    }
    const section = (label: string) =>
      `[...document.querySelectorAll(".nav-item")].find((b) => b.textContent.includes(${JSON.stringify(label)}))`;
    for (const label of ['Sessions', 'Archives', 'Tâches']) {
      await timed(figures, `section ${label}`, async () => {
        await app.execute(`${section(label)}.click();`);
        await app.waitFor(`${section(label)}.classList.contains("active")`, { timeoutMs: 300_000 });
      });
    }
    await app.execute(
      '[...document.querySelectorAll(".view-tab")].find((t) => t.textContent.includes("Liste")).click();',
    );
    await timed(figures, 'details of a task', async () => {
      await app.waitFor('document.querySelector("tr[data-task-id]")', { timeoutMs: 300_000 });
      await app.execute('document.querySelector("tr[data-task-id]").click();');
      await app.waitFor('document.querySelector(".details")', { timeoutMs: 300_000 });
    });

    await timed(figures, 'a change saved to disk', async () => {
      await app.execute('document.querySelector(\'button[title="Passer en mode nuit"]\').click();');
      await expect
        .poll(() => app.readData().then((saved) => saved.includes('"theme": "dark"')), {
          timeout: 300_000,
          interval: 100,
        })
        .toBe(true);
    });
    const saved = JSON.parse(await app.readData());
    expect(saved.tasks).toHaveLength(suiteSize.projects * suiteSize.tasksPerProject);
    figures.push(`memory at the end ${residentMegabytes(app)} MB`);
    console.log(`large document in the program: ${figures.join(', ')}`);
    await app.close();
  }, 900_000);
});
