// The real program on disks that test its promise to lose no version of data.json: a slow disk, where every
// flush takes 300 ms (strace attached to the program delays them) and another program replaces data.json while
// a save of ours is on its way; and a data folder on an exFAT image through FUSE, as on a USB stick, which has
// no no-replace rename, no hard links and keeps times to the second. Attaching strace and mounting need root
// (as in CI); otherwise those tests are skipped. And copies named later than now, which pruning must not
// rank above the copy it has just made.
import { execFileSync, spawn } from 'node:child_process';
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
} from 'node:fs';
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';
import { fixtureDocument } from '../browser/view-fixtures';
import { programPid, sleep, waitUntil } from './program';
import { backupTexts, documentText, startedOn, storedTheme, toggleTheme, waitForToast } from './stored-documents';

afterEach(closeAllApps);

const isRoot = process.getuid?.() === 0;
if (!isRoot) console.log('slow and removable disk tests skipped: attaching strace and mounting need root');

const KEPT = 'data.json a été modifié hors de Velmora : la version trouvée est gardée dans les sauvegardes.';
const titled = (title: string) => fixtureDocument([{ id: 'A00001', title }], [], 'list');

const pad = (n: number) => String(n).padStart(2, '0');
const nameOf = (d: Date) =>
  `data-${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}-${pad(d.getHours())}${pad(d.getMinutes())}.json`;

// Another program replaces data.json the way editors and sync tools do: a new file renamed over it.
function writeFromOutside(dataDir: string, content: string): void {
  const temp = join(dataDir, 'outside.tmp');
  writeFileSync(temp, content);
  renameSync(temp, join(dataDir, 'data.json'));
}

// Delays every flush of the running program by 300 ms, until the returned function is called.
async function slowDown(app: App): Promise<() => void> {
  const pid = programPid(app);
  const strace = spawn(
    'strace',
    ['-f', '-qq', '-o', '/dev/null', '-e', 'inject=fsync,fdatasync:delay_exit=300000', '-p', String(pid)],
    { stdio: 'ignore' },
  );
  const traced = (task: string) =>
    /^TracerPid:\s*[1-9]/m.test(readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8'));
  await waitUntil(() => readdirSync(`/proc/${pid}/task`).every(traced), 'strace attached to every thread', 10_000);
  return () => strace.kill('SIGINT');
}

// An exFAT image through FUSE mounted over the data folder, holding what the folder held. As root,
// mount.exfat-fuse insists on a block device: the image goes on a loop device. A missing tool fails the test
// (scripts/install-deps.sh installs them); a machine without loop devices or FUSE says why it cannot.
function mountExfatOver(dataDir: string): { unmount: () => void } | { why: string } {
  const work = mkdtempSync(join(tmpdir(), 'velmora-exfat-'));
  const image = join(work, 'image');
  execFileSync('truncate', ['-s', '32M', image]);
  execFileSync('mkfs.exfat', [image], { stdio: 'ignore' });
  let device: string;
  try {
    device = execFileSync('losetup', ['-f', '--show', image], { encoding: 'utf8', stdio: 'pipe' }).trim();
  } catch {
    rmSync(work, { recursive: true, force: true });
    return { why: 'no loop device to put the exFAT image on' };
  }
  copyFileSync(join(dataDir, 'data.json'), join(work, 'data.json'));
  try {
    // Over the program's own folder, which holds its lock file.
    execFileSync('mount.exfat-fuse', ['-o', 'nonempty', device, dataDir], { stdio: 'ignore' });
  } catch {
    execFileSync('losetup', ['-d', device]);
    rmSync(work, { recursive: true, force: true });
    return { why: 'mount.exfat-fuse could not mount the image (is /dev/fuse usable here?)' };
  }
  copyFileSync(join(work, 'data.json'), join(dataDir, 'data.json'));
  mkdirSync(join(dataDir, 'Taches', 'A00001'), { recursive: true });
  return {
    unmount: () => {
      execFileSync('umount', ['-l', dataDir]);
      execFileSync('losetup', ['-d', device]);
      rmSync(work, { recursive: true, force: true });
    },
  };
}

describe.skipIf(!isRoot)('a slow disk, and data.json replaced while a save is on its way', () => {
  it('the version found at the moment of the replace is kept in Sauvegardes and told; ours is saved', async () => {
    const app = await startedOn(titled('Alpha'));
    const restore = await slowDown(app);
    try {
      const outside = documentText(titled('Externe'));
      await toggleTheme(app);
      // Written while our text is being flushed, after the look at data.json that came first.
      await waitUntil(() => existsSync(join(app.dataDir, 'data.json.tmp')), 'the save under way', 10_000);
      await sleep(100);
      writeFromOutside(app.dataDir, outside);
      await waitForToast(app, KEPT, 15_000);
      await waitUntil(() => storedTheme(app) === 'dark', 'ours saved', 10_000);
      expect(backupTexts(app)).toContain(outside);
    } finally {
      restore();
    }
  });
});

describe.skipIf(!isRoot)('a data folder on an exFAT disk', () => {
  it("the day's copy and an outside version are kept as on any disk, and every save goes through", async (context) => {
    const app = await startedOn(titled('Alpha'));
    const mounted = mountExfatOver(app.dataDir);
    if ('why' in mounted) {
      console.log(`exFAT test skipped: ${mounted.why}`);
      context.skip();
      return;
    }
    try {
      const found = readFileSync(join(app.dataDir, 'data.json'), 'utf8');
      await toggleTheme(app);
      await waitUntil(() => storedTheme(app) === 'dark', 'the first change saved', 10_000);
      expect(backupTexts(app)).toEqual([found]);

      const outside = documentText(titled('Externe'));
      writeFromOutside(app.dataDir, outside);
      await toggleTheme(app);
      await waitForToast(app, KEPT, 15_000);
      await waitUntil(() => storedTheme(app) === 'light', 'the second change saved', 10_000);
      expect(backupTexts(app).sort()).toEqual([found, outside].sort());
      expect(await app.execute<string>(`return document.querySelector('.toast.error')?.textContent ?? ''`)).toBe('');
    } finally {
      mounted.unmount();
    }
  });
});

// Copies named later than now are what a clock set back, or a move to a zone further west, leaves behind.
describe('ten copies named later than now', () => {
  it("the day's copy, and an outside version whose toast says it is kept, are not pruned at once", async () => {
    const files: Record<string, string> = {};
    for (let i = 0; i < 10; i++) {
      const tomorrow = new Date();
      tomorrow.setDate(tomorrow.getDate() + 1);
      tomorrow.setMinutes(i);
      files[`Sauvegardes/${nameOf(tomorrow)}`] = documentText(titled(`Demain ${i}`));
    }
    const app = await startedOn(titled('Alpha'), files);
    const found = readFileSync(join(app.dataDir, 'data.json'), 'utf8');
    await toggleTheme(app);
    await waitUntil(() => storedTheme(app) === 'dark', 'the first change saved', 10_000);
    expect(backupTexts(app)).toContain(found);

    const outside = documentText(titled('Externe'));
    writeFromOutside(app.dataDir, outside);
    await toggleTheme(app);
    await waitForToast(app, KEPT, 15_000);
    expect(backupTexts(app)).toContain(outside);
    expect(backupTexts(app)).toContain(found);
  });
});
