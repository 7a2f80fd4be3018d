// What the program shows around an action in the real window: the theme's tooltip instead of the web view's,
// no text selected by a drag, where exports went, and which folder could not be opened.
import { execFileSync } from 'node:child_process';
import { chmod, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { fixtureDocument } from '../browser/view-fixtures';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { sleep, waitUntil } from './program';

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

// The only programs the program finds on its PATH: a stand-in file manager that records what it was asked.
let bin: string;
const xdgOpen = () => join(bin, 'xdg-open');
const openedRecord = () => join(bin, 'opened.txt');

let app: App;
beforeAll(async () => {
  bin = await mkdtemp(join(tmpdir(), 'velmora-bin-'));
  app = await startApp({ ownProcess: true, env: { PATH: bin }, files: { 'data.json': JSON.stringify(document) } });
  await app.waitFor(`document.querySelector('.board .card')`);
});
afterAll(async () => {
  await closeAllApps();
  await rm(bin, { recursive: true, force: true });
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

const textOf = (css: string) =>
  app.execute<string | null>(`return document.querySelector(arguments[0])?.textContent ?? null`, css);
const themeTooltip = () => app.execute<string | null>(`return document.querySelector('.tooltip')?.textContent ?? null`);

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
    await writeFile(xdgOpen(), `#!/bin/sh\necho "$@" >> '${openedRecord()}'\n`);
    await chmod(xdgOpen(), 0o755);
    await app.click('button[title="Paramètres"]');
    await app.execute(
      `[...document.querySelectorAll('button')].find((b) => b.textContent === 'Exporter une sauvegarde (JSON)').click()`,
    );
    await app.waitFor(`document.querySelector('.toast')?.textContent.includes('Exporté dans Exports : ')`);
    const toast = await textOf('.toast span');
    expect(toast).toMatch(/^Exporté dans Exports : Velmora-sauvegarde-\d{4}-\d{2}-\d{2}-\d{4}\.json$/);
    await rm(openedRecord(), { force: true }); // the export itself shows the file once
    await app.click('.toast-action');
    await waitUntil(
      async () => (await readFile(openedRecord(), 'utf8').catch(() => '')) !== '',
      'the file manager started',
    );
    expect((await readFile(openedRecord(), 'utf8')).trim()).toBe(join(app.dataDir, 'Exports'));
    await app.keys('\uE00C'); // Escape closes the settings
  });

  test('when no file manager can be started, the error names the folder', async () => {
    await rm(xdgOpen(), { force: true });
    await app.click('.sidebar-footer .nav-item');
    await app.waitFor(`document.querySelector('.toast.error .toast-detail')`);
    expect(await textOf('.toast.error span')).toBe(
      "Impossible d'ouvrir l'explorateur : No such file or directory (os error 2)",
    );
    expect(await textOf('.toast-detail')).toBe(app.dataDir);
  });
});
