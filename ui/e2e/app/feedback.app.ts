// What the program shows around an action in the real window: the theme's tooltip instead of the web view's,
// no text selected by a drag, where exports went, and which folder could not be opened.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { fixtureDocument } from '../browser/view-fixtures';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { textOf } from './page';
import { sleep, waitUntil } from './program';
import { type StandInFileManager, standInFileManager } from './stand-in-file-manager';

const document = fixtureDocument(
  [
    { id: 'AAAAAA', title: 'Alpha à glisser', status: 'todo', order: 0 },
    { id: 'BBBBBB', title: 'Bravo', status: 'todo', order: 1 },
    { id: 'CCCCCC', title: 'Charlie', status: 'inprogress', order: 2 },
    { id: 'DDDDDD', title: 'Delta', status: 'done', order: 3 },
  ],
  [],
  'board',
);

// The desktop's handler of folders: a stand-in that records what it was asked. No file manager is on the
// private session bus.
let fileManager: StandInFileManager;

let app: App;
beforeAll(async () => {
  fileManager = await standInFileManager();
  app = await startApp({ ownProcess: true, env: fileManager.env, files: { 'data.json': JSON.stringify(document) } });
  await app.waitFor(`document.querySelector('.board .card')`);
});
afterAll(async () => {
  await closeAllApps();
  await fileManager.remove();
});

// Windows on the display that GTK maps as tooltips.
function tooltipWindows(): string[] {
  const tree = execFileSync('xwininfo', ['-root', '-children'], { encoding: 'utf8' });
  return [...tree.matchAll(/^\s+(0x[0-9a-f]+)/gm)]
    .map(([, id]) => id)
    .filter((id) => {
      const type = execFileSync('xprop', ['-id', id, '_NET_WM_WINDOW_TYPE'], { encoding: 'utf8' });
      const mapped = execFileSync('xwininfo', ['-id', id], { encoding: 'utf8' }).includes('IsViewable');
      return mapped && type.includes('_NET_WM_WINDOW_TYPE_TOOLTIP');
    });
}

const themeTooltip = () =>
  app.execute<string | null>(`return document.querySelector('.tooltip:not(.closed)')?.textContent ?? null`);

describe('feedback in the program', () => {
  test("a control shows the theme's tooltip, not the web view's, and a press takes it away", async () => {
    await app.pointerOver('button[title="Paramètres"]');
    await sleep(1500);
    expect(await themeTooltip()).toBe('Paramètres');
    expect(tooltipWindows()).toEqual([]);
    await app.pointerOver('.board-column:nth-child(3) .card', { press: true });
    await sleep(300);
    expect(await themeTooltip()).toBe(null);
  });

  test('dragging a card across others selects none of their text', async () => {
    await app.pointerDrag('.board-column:nth-child(1) .card:nth-child(1)', '.board-column:nth-child(3) .card');
    expect(await app.execute<string>(`return String(getSelection())`)).toBe('');
  });

  test('an export names its file and "Afficher" shows it in the file manager', async () => {
    await app.click('button[title="Paramètres"]');
    await app.execute(
      `[...document.querySelectorAll('button')].find((b) => b.textContent === 'Exporter une sauvegarde (JSON)').click()`,
    );
    await app.waitFor(`document.querySelector('.toast')?.textContent.includes('Exporté dans Exports : ')`);
    const toast = await textOf(app, '.toast span');
    expect(toast).toMatch(/^Exporté dans Exports : Velmora-sauvegarde-\d{4}-\d{2}-\d{2}-\d{4}\.json$/);
    await waitUntil(async () => (await fileManager.opened()).length > 0, 'the export shown');
    await fileManager.forget(); // the export itself shows the file once
    await app.click('.toast-action');
    await waitUntil(async () => (await fileManager.opened()).length > 0, 'the file manager started');
    expect(await fileManager.opened()).toEqual([join(app.dataDir, 'Exports')]);
    await app.keys('\uE00C'); // Escape closes the settings
  });

  test('when no file manager can be started, the error gives its reason and names the folder', async () => {
    // Neither a file manager on the bus nor a default handler of folders that can run.
    const broken = await standInFileManager({ broken: true });
    try {
      const bare = await startApp({
        ownProcess: true,
        env: broken.env,
        files: { 'data.json': JSON.stringify(document) },
      });
      await bare.waitFor(`document.querySelector('.board .card')`);
      await bare.click('.sidebar-footer .nav-item');
      await bare.waitFor(`document.querySelector('.toast.error .toast-detail')`);
      expect(await textOf(bare, '.toast.error span')).toBe(
        "Impossible d'ouvrir l'explorateur : No application is registered as handling this file",
      );
      expect(await textOf(bare, '.toast-detail')).toBe(bare.dataDir);
    } finally {
      await broken.remove();
    }
  });
});
