// The board and the settings and group dialogs in the real program: a drop reaches data.json, exports land
// in data/Exports, the login-start switch is confirmed by the host, and a new group is saved.
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { fixtureDocument } from '../browser/view-fixtures';
import { waitUntil } from './program';

const document = fixtureDocument(
  [
    { id: 'AAAAAA', title: 'Alpha', status: 'todo', order: 0 },
    { id: 'BBBBBB', title: 'Bravo', status: 'inprogress', order: 1 },
    { id: 'CCCCCC', title: 'Charlie', status: 'inprogress', order: 2 },
    // Half of a surrogate pair, as pasted text can hold: the CSV file is UTF-8, so it is written as U+FFFD.
    { id: 'DDDDDD', title: 'Delta \uD83D collé', status: 'done', order: 3 },
  ],
  [{ id: 'g-web', name: 'Site web', color: '#0C66E4' }],
  'board',
);

let app: App;
beforeAll(async () => {
  app = await startApp({ files: { 'data.json': JSON.stringify(document, null, 2) } });
  await app.waitFor(`document.querySelector('.board .card')`);
});
afterAll(closeAllApps);

const stored = async () => JSON.parse(await app.readData());
const dialogShown = (name: string) =>
  app.waitFor(
    `document.querySelector('[role="dialog"][aria-label="${name}"]') && document.getAnimations().every((a) => a.playState !== 'running')`,
  );
const clickButton = (text: string) =>
  app.execute(
    `const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === arguments[0]);
     if (!button) throw new Error('no button ' + arguments[0]); button.click();`,
    text,
  );

describe('board and dialogs in the program', () => {
  test('a card dropped on the lower half of another takes its status and place, saved to data.json', async () => {
    await app.drag('.board-column:nth-child(1) .card', '.board-column:nth-child(2) .card:nth-child(2)', 'after');
    await waitUntil(async () => {
      const tasks = (await stored()).tasks as { title: string; status: string; order: number }[];
      const alpha = tasks.find((t) => t.title === 'Alpha')!;
      return alpha.status === 'inprogress' && alpha.order === 2;
    }, 'the drop to be saved');
    expect(await app.text('.board-column:nth-child(2) .card:nth-child(3) .card-title')).toBe('Alpha');
  });

  test("the settings dialog shows the host's version and switches login start through the host", async () => {
    await app.click('button[title="Paramètres"]');
    await dialogShown('Paramètres');
    await app.waitFor(`/^\\d+\\.\\d+/.test(document.querySelector('.settings b').textContent)`);
    await app.click('.toggle-row:nth-of-type(1) input');
    await waitUntil(
      async () =>
        (await app.invoke('get_autostart')).ok &&
        ((await app.invoke('get_autostart')) as { value: unknown }).value === true,
      'login start on',
    );
    expect(await app.execute<boolean>(`return document.querySelector('.toggle-row input').checked`)).toBe(true);
    await app.click('.toggle-row:nth-of-type(1) input');
    await waitUntil(
      async () => ((await app.invoke('get_autostart')) as { value: unknown }).value === false,
      'login start off',
    );
  });

  test('the exports are written into data/Exports', async () => {
    await clickButton('Exporter une sauvegarde (JSON)');
    await clickButton('Exporter pour Excel (CSV)');
    const exports = join(app.dataDir, 'Exports');
    let names: string[] = [];
    await waitUntil(async () => (names = await readdir(exports).catch(() => [])).length === 3, 'three export files');
    const backup = names.find((n) => n.startsWith('Velmora-sauvegarde-'))!;
    expect(backup).toMatch(/^Velmora-sauvegarde-\d{4}-\d{2}-\d{2}-\d{4}\.json$/);
    expect(JSON.parse(await readFile(join(exports, backup), 'utf8'))).toEqual(await stored());
    expect(names.filter((n) => /^Velmora-(taches|sessions)-\d{4}-\d{2}-\d{2}-\d{4}\.csv$/.test(n))).toHaveLength(2);
    const tasksCsv = await readFile(
      join(
        exports,
        names.find((n) => n.startsWith('Velmora-taches-'))!,
      ),
      'utf8',
    );
    expect(tasksCsv).toContain('Delta \uFFFD collé');
    expect(await app.execute<number>(`return document.querySelectorAll('.toast.error').length`)).toBe(0);
    await clickButton('Fermer');
  });

  test('a backup chosen in the file chooser is merged, and the toast\'s "Annuler" takes the import back', async () => {
    const backup = fixtureDocument([{ id: 'ZZZZZZ', title: 'Zoulou' }]);
    const file = join(app.dir, 'sauvegarde.json');
    await writeFile(file, JSON.stringify(backup));
    await app.click('button[title="Paramètres"]');
    await dialogShown('Paramètres');
    await app.type('input[type="file"]', file);
    await dialogShown('Importer la sauvegarde');
    await clickButton('Ajouter');
    await waitUntil(
      async () => (await stored()).tasks.some((t: { title: string }) => t.title === 'Zoulou'),
      'the merged task',
    );
    expect(await app.text('.toast')).toContain('Import terminé : 1 tâche(s)');
    await app.click('.toast-action'); // "Annuler"
    await waitUntil(
      async () => !(await stored()).tasks.some((t: { title: string }) => t.title === 'Zoulou'),
      'the import undone',
    );
  });

  test('a group made in the group editor is saved', async () => {
    await app.click('button[title="Nouveau groupe"]');
    await dialogShown('Nouveau groupe');
    await app.type('[role="dialog"] input', 'Produit');
    await app.keys('\uE007'); // Enter submits
    await waitUntil(
      async () => (await stored()).groups.some((g: { name: string }) => g.name === 'Produit'),
      'the new group',
    );
    expect(await app.execute<number>(`return document.querySelectorAll('[role="dialog"]').length`)).toBe(0);
  });
});
