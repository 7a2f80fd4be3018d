// The real program killed at random moments while it saves change after change of a large document:
// after every kill "data.json" is a whole document, the one before or one of the changes, never a
// partial or empty file.
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';
import { largeDocument } from '../fixtures/large-document';

afterAll(closeAllApps);

const kills = process.env.VELMORA_LONG === '1' ? 100 : 8;
// 10,000 tasks: a save of five megabytes, long enough for a kill to land inside it.
const text = JSON.stringify(largeDocument({ projects: 500, tasksPerProject: 20, sessionsPerProject: 4 }), null, 2);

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

describe('the program killed while saving', () => {
  it(`leaves a whole document after each of ${kills} kills`, async () => {
    let interrupted = 0;
    const themes: string[] = [];
    for (let kill = 0; kill < kills; kill++) {
      const app = await App.start({ files: { 'data.json': text } });
      await app.waitFor('document.querySelector("#root > *")', { timeoutMs: 60_000 });
      // Change after change: each one saves the whole document.
      await app.execute(`
        const toggle = () => { document.querySelector('button[title^="Passer en mode"]').click(); setTimeout(toggle, 0); };
        toggle();`);
      await new Promise((resolve) => setTimeout(resolve, 200 + Math.random() * 800));
      process.kill(programPid(app), 'SIGKILL');
      const saved = readFileSync(join(app.dataDir, 'data.json'), 'utf8');
      const document = JSON.parse(saved);
      expect(document.tasks).toHaveLength(10_000);
      expect(['light', 'dark']).toContain(document.settings.theme);
      expect(saved).toBe(JSON.stringify(document, null, 2));
      if (readdirSync(app.dataDir).includes('data.json.tmp')) interrupted++;
      themes.push(document.settings.theme);
      await app.close();
    }
    console.log(
      `killed while saving: ${kills} kills survived, ${interrupted} of them during a save; themes ${themes.join(' ')}`,
    );
  }, 600_000);
});
