// The real program on a full and on a read-only disk: a change that cannot be saved shows the
// host's reason, and the failed copy's, in an error toast, leaves no partial temp file, "data.json" keeps the document saved before, and once the disk
// takes writes again the next change saves everything. The data folder is a small tmpfs mounted over
// the program's own, which needs root (as in CI); otherwise the test is skipped.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { makeTask } from '../../core/test-fixtures';
import { App, closeAllApps } from '../harness/webdriver';

const isRoot = process.getuid?.() === 0;
if (!isRoot) console.log('full-disk tests skipped: mounting a tmpfs over the data folder needs root');
afterAll(closeAllApps);

const document = {
  version: 1,
  groups: [],
  settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false },
  tasks: [
    makeTask('A1B2C3', null, {
      title: 'Garder',
      createdAt: '2025-01-01T08:00:00.000Z',
      updatedAt: '2025-01-01T08:00:00.000Z',
    }),
  ],
};

// Puts a tmpfs of its own over the data folder, holding what the folder held.
function mountOver(dataDir: string): void {
  const held = join(dataDir, '..', 'held');
  mkdirSync(held);
  copyFileSync(join(dataDir, 'data.json'), join(held, 'data.json'));
  execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=64k', 'velmora-test', dataDir]);
  copyFileSync(join(held, 'data.json'), join(dataDir, 'data.json'));
  mkdirSync(join(dataDir, 'Taches', 'A1B2C3'), { recursive: true });
}

const ways = [
  {
    name: 'full',
    reason: 'No space left on device (os error 28)',
    block: (dataDir: string) => {
      try {
        writeFileSync(join(dataDir, 'filler'), Buffer.alloc(1 << 20));
      } catch {
        // the disk is full: that was the point
      }
    },
    unblock: (dataDir: string) => rmSync(join(dataDir, 'filler')),
  },
  {
    name: 'read-only',
    reason: 'Read-only file system (os error 30)',
    block: (dataDir: string) => execFileSync('mount', ['-o', 'remount,ro', dataDir]),
    unblock: (dataDir: string) => execFileSync('mount', ['-o', 'remount,rw', dataDir]),
  },
];

const toggleTheme = `document.querySelector('button[title^="Passer en mode"]').click();`;

describe.skipIf(!isRoot)('a disk that refuses writes, in the program', () => {
  it.each(ways)(
    '$name: the change is refused with the reason, nothing saved is lost, the next change saves',
    async ({ reason, block, unblock }) => {
      const app = await App.start({ files: { 'data.json': JSON.stringify(document, null, 2) } });
      await app.waitFor('document.querySelector("#root > *")', { timeoutMs: 20_000 });
      mountOver(app.dataDir);
      try {
        const saved = readFileSync(join(app.dataDir, 'data.json'));
        block(app.dataDir);
        await app.execute(toggleTheme);
        await app.waitFor('document.querySelector(".toast.error")', { timeoutMs: 10_000 });
        // The day's copy failed first, for the same reason: both are told.
        expect(await app.text('.toast.error')).toContain(
          `Écriture impossible : ${reason}. Sauvegarde automatique impossible : ${reason}`,
        );
        expect(readFileSync(join(app.dataDir, 'data.json'))).toEqual(saved);
        expect(existsSync(join(app.dataDir, 'data.json.tmp'))).toBe(false);

        unblock(app.dataDir);
        await app.execute(toggleTheme);
        await app.execute(toggleTheme);
        await expect
          .poll(() => readFileSync(join(app.dataDir, 'data.json'), 'utf8'), { timeout: 10_000 })
          .toContain('"theme": "dark"');
        const reloaded = JSON.parse(readFileSync(join(app.dataDir, 'data.json'), 'utf8'));
        expect(reloaded.tasks.map((t: { title: string }) => t.title)).toEqual(['Garder']);
      } finally {
        execFileSync('umount', ['-l', app.dataDir]);
        await app.close();
      }
    },
  );
});
