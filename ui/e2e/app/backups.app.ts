// Rolling backups in data/Sauvegardes and a data.json changed by another program, in the real program:
// the day's first save copies the file once, byte for byte; pruning keeps the ten newest and one per
// week for eight weeks; an import and a restore each copy the file first; a restore brings back exactly
// the backed-up tasks and one Ctrl+Z takes it back; a file written from outside is reloaded, or kept
// among the backups when a change of ours came first; a copy that cannot be made never stops the save.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';
import { waitUntil } from './program';
import {
  backupNames,
  backupText,
  backupTexts,
  documentText,
  startedOn,
  stored,
  storedText,
  storedTheme,
  titled,
  toastText,
  toggleTheme,
  waitForToast,
  writeFromOutside,
} from './stored-documents';

afterEach(closeAllApps);

const isRoot = process.getuid?.() === 0;
const backupPattern = /^data-\d{4}-\d{2}-\d{2}-\d{4}(-\d+)?\.json$/;

const storedTitles = (app: App) => stored(app).tasks.map((t: { title: string }) => t.title);
const clickButton = (app: App, label: string) =>
  app.execute(
    `const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === arguments[0]);
     if (!button) throw new Error('no button ' + arguments[0]); button.click();`,
    label,
  );
const pressUndo = (app: App) =>
  app.execute(
    `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true, cancelable: true }))`,
  );

const pad = (n: number) => String(n).padStart(2, '0');
const nameOf = (d: Date) =>
  `data-${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}-${pad(d.getHours())}${pad(d.getMinutes())}.json`;

describe('rolling backups in the program', () => {
  it("the day's first save makes exactly one backup, byte for byte the data.json it replaces", async () => {
    const before = documentText(titled('Alpha', 'Bravo'));
    const app = await startedOn(JSON.parse(before));
    await toggleTheme(app);
    await waitUntil(() => stored(app).settings.theme === 'dark', 'the first save');
    await toggleTheme(app);
    await waitUntil(() => stored(app).settings.theme === 'light', 'the second save');
    const backups = backupNames(app);
    expect(backups).toHaveLength(1);
    expect(backups[0]).toMatch(backupPattern);
    expect(backupText(app, backups[0])).toBe(before);
  });

  it('pruning keeps the ten newest and the newest of each of the eight weeks before, over a year of days', async () => {
    const files: Record<string, string> = {};
    const days: Date[] = [];
    for (let back = 365; back >= 1; back--) {
      const day = new Date();
      day.setHours(18, 30, 0, 0);
      day.setDate(day.getDate() - back);
      days.push(day);
      files[`Sauvegardes/${nameOf(day)}`] = documentText(titled(`jour ${back}`));
    }
    const app = await startedOn(titled('Alpha'), files);
    await toggleTheme(app);
    await waitUntil(() => backupNames(app).length < 100, 'the pruning');

    const today = new Date();
    const newest = backupNames(app).filter((name) => !files[`Sauvegardes/${name}`]);
    expect(newest).toHaveLength(1); // today's copy
    const monday = (d: Date) => {
      const m = new Date(d.getFullYear(), d.getMonth(), d.getDate());
      m.setDate(m.getDate() - ((m.getDay() + 6) % 7));
      return m.getTime();
    };
    const thisWeek = monday(today);
    const expected = new Set([...days.slice(-9).map(nameOf), newest[0]]);
    for (let week = 1; week <= 8; week++) {
      const start = new Date(thisWeek);
      start.setDate(start.getDate() - 7 * week);
      const inWeek = days.filter((d) => monday(d) === start.getTime());
      if (inWeek.length) expected.add(nameOf(inWeek[inWeek.length - 1]));
    }
    expect(new Set(backupNames(app))).toEqual(expected);
  });

  it('an import and a restore each make a backup first; the restore brings back exactly the backed-up tasks, and one Ctrl+Z takes it back', async () => {
    const original = documentText(titled('Alpha', 'Bravo', 'Charlie'));
    const app = await startedOn(JSON.parse(original));
    const file = join(app.dir, 'import.json');
    writeFileSync(file, documentText(titled('Importée')));
    await app.click('button[title="Paramètres"]');
    await app.type('input[type="file"]', file);
    await app.waitFor(`document.querySelector('[role="dialog"][aria-label="Importer la sauvegarde"]')`);
    await clickButton(app, 'Remplacer tout');
    await waitUntil(() => storedTitles(app).join() === 'Importée', 'the import saved');
    expect(backupNames(app)).toHaveLength(1);
    expect(backupText(app, backupNames(app)[0])).toBe(original);
    const afterImport = storedText(app);

    await app.click('button[title="Paramètres"]');
    await clickButton(app, 'Restaurer une sauvegarde…');
    await app.waitFor(
      `document.querySelector('[role="dialog"][aria-label="Restaurer une sauvegarde"] .backup-row .backup-counts')?.textContent === '3 tâches · 0 session'`,
    );
    expect(await app.text('[aria-label="Restaurer une sauvegarde"] .muted')).toBe('Ctrl+Z annule la restauration.');
    // The keyboard lands on the newest backup's entry, where a reflex Enter restores nothing; Tab goes on to
    // its button, and Enter there restores it.
    expect(await app.execute(`return document.activeElement.className`)).toBe('backup-row');
    await app.keys('\uE004');
    expect(await app.execute(`return document.activeElement.getAttribute('aria-label')`)).toMatch(
      /^Restaurer la sauvegarde du /,
    );
    await app.keys('\uE007');
    await waitUntil(() => storedTitles(app).join() === 'Alpha,Bravo,Charlie', 'the restore saved');
    expect(stored(app).tasks).toEqual(JSON.parse(original).tasks);
    const backups = backupNames(app);
    expect(backups).toHaveLength(2);
    expect(backups.map((name) => backupText(app, name))).toContain(afterImport);

    await pressUndo(app);
    await waitUntil(() => storedTitles(app).join() === 'Importée', 'the restore undone');
  });
});

describe('data.json changed by another program while the program runs', () => {
  it('with no change pending: the new document is loaded, the history cleared, and nothing is saved over it', async () => {
    const app = await startedOn(titled('Alpha'));
    await toggleTheme(app);
    await waitUntil(() => stored(app).settings.theme === 'dark', 'our change saved');
    const outside = documentText(titled('Externe'));
    writeFromOutside(app, outside);
    await waitForToast(app, 'Données rechargées : data.json a été modifié hors de Velmora.');
    expect(await app.execute<string>(`return document.querySelector('#root').textContent`)).toContain('Externe');
    await pressUndo(app); // nothing from before the reload is left to undo
    await new Promise((resolve) => setTimeout(resolve, 500));
    expect(storedText(app)).toBe(outside);
  });

  it('with a change of ours first: the found version is kept in Sauvegardes, ours is saved', async () => {
    const app = await startedOn(titled('Alpha'));
    const outside = documentText(titled('Externe'));
    writeFromOutside(app, outside);
    await toggleTheme(app);
    await waitForToast(
      app,
      'data.json a été modifié hors de Velmora : la version trouvée est gardée dans les sauvegardes.',
    );
    expect(storedTitles(app)).toEqual(['Alpha']);
    expect(stored(app).settings.theme).toBe('dark');
    expect(backupTexts(app)).toContain(outside);
  });

  it('a file that is no document is not loaded: the error is shown, ours stays and is saved, the file is kept', async () => {
    const app = await startedOn(titled('Alpha'));
    writeFromOutside(app, '{"tasks": [');
    await waitForToast(app, 'Impossible de charger les données : ');
    await toggleTheme(app);
    await waitUntil(() => storedTheme(app) === 'dark', 'ours saved');
    expect(storedTitles(app)).toEqual(['Alpha']);
    expect(backupTexts(app)).toContain('{"tasks": [');
  });
});

describe('a backup that cannot be made', () => {
  const ways = [
    {
      name: 'a file stands where the folder should be',
      reason: 'File exists (os error 17)',
      rootOnly: false,
      block: (dataDir: string) => writeFileSync(join(dataDir, 'Sauvegardes'), 'pas un dossier'),
      unblock: () => {},
    },
    {
      name: 'the backups disk is full',
      reason: 'No space left on device (os error 28)',
      rootOnly: true,
      block: (dataDir: string) => {
        const folder = join(dataDir, 'Sauvegardes');
        mkdirSync(folder);
        execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=16k', 'velmora-test', folder]);
        try {
          writeFileSync(join(folder, 'filler'), Buffer.alloc(1 << 20));
        } catch {
          // full: that was the point
        }
      },
      unblock: (dataDir: string) => execFileSync('umount', ['-l', join(dataDir, 'Sauvegardes')]),
    },
  ];
  it.each(ways)(
    '$name: the document is saved all the same and the toast says why',
    async ({ reason, rootOnly, block, unblock }) => {
      if (rootOnly && !isRoot) return console.log('skipped: mounting a tmpfs needs root');
      const app = await startedOn(titled('Alpha'));
      block(app.dataDir);
      try {
        await toggleTheme(app);
        await waitForToast(app, 'Sauvegarde automatique impossible : ');
        expect(await toastText(app)).toContain(`Sauvegarde automatique impossible : ${reason}`);
        await waitUntil(() => stored(app).settings.theme === 'dark', 'the save');
        expect(storedTitles(app)).toEqual(['Alpha']);
      } finally {
        unblock(app.dataDir);
      }
    },
  );
});
