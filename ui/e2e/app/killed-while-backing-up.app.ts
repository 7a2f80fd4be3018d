// The real program killed at random moments while it copies a large data.json into "Sauvegardes" again
// and again: after every kill each file under a backup's name is a whole document; a copy cut short is
// only ever a temporary file, cleared by the next pruning.
import { existsSync, readdirSync, readFileSync, readlinkSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';
import { largeDocument } from '../fixtures/large-document';
import { waitUntil } from './program';

afterAll(closeAllApps);

const kills = process.env.VELMORA_LONG === '1' ? 50 : 8;
// 10,000 tasks: five megabytes per copy, long enough for a kill to land inside one.
const text = JSON.stringify(largeDocument({ projects: 500, tasksPerProject: 20, sessionsPerProject: 4 }), null, 2);
const backupName = /^data-\d{4}-\d{2}-\d{2}-\d{4}(-\d+)?\.json$/;

function programPid(app: App): number {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) === join(app.dir, 'velmora')) return Number(pid);
    } catch {
      // not ours, or gone
    }
  }
  throw new Error('the program is not running');
}

describe('the program killed while making backups', () => {
  it(`leaves only whole documents under backup names after each of ${kills} kills`, async () => {
    let copies = 0;
    let cutShort = 0;
    for (let kill = 0; kill < kills; kill++) {
      const app = await App.start({ files: { 'data.json': text } });
      await app.waitFor('document.querySelector("#root > *")', { timeoutMs: 60_000 });
      // A save, then a copy of the file it wrote, over and over: each copy is a new backup. The saves
      // differ by trailing blanks, so the page's own serialisation does not hold the loop back.
      await app.execute(`
        const host = window.velmoraHost;
        (async () => {
          const text = await host.invoke('load_data');
          for (let i = 1; ; i++) {
            await host.invoke('save_data', { json: text + ' '.repeat(i % 7) });
            await host.invoke('backup_data');
          }
        })();`);
      const folder = join(app.dataDir, 'Sauvegardes');
      // The copies have begun (a busy machine takes a while over the first save): the kill lands among them.
      await waitUntil(() => existsSync(folder), 'the first backup', 60_000);
      await new Promise((resolve) => setTimeout(resolve, 300 + Math.random() * 1200));
      process.kill(programPid(app), 'SIGKILL');
      expect(JSON.parse(readFileSync(join(app.dataDir, 'data.json'), 'utf8')).tasks).toHaveLength(10_000);
      for (const name of readdirSync(folder)) {
        if (!backupName.test(name)) {
          cutShort++;
          continue;
        }
        const document = JSON.parse(readFileSync(join(folder, name), 'utf8'));
        expect(document.tasks, name).toHaveLength(10_000);
        copies++;
      }
      await app.close();
    }
    console.log(`killed while backing up: ${kills} kills, ${copies} whole copies, ${cutShort} copies cut short`);
  }, 600_000);
});
