// An installed program whose data folder cannot be made: the window says why, names the folder and says what
// to do, in the desktop's light or dark look; the diagnostic output keeps its line; nothing is written.
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, expect, test } from 'vitest';
import { closeAllApps, startApp, velmoraBinary } from '../harness/webdriver';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let folder: string;
let home: string;

beforeEach(() => {
  folder = mkdtempSync(join(tmpdir(), 'velmora-installed-'));
  copyFileSync(velmoraBinary(), join(folder, 'velmora'));
  writeFileSync(join(folder, 'installed'), '');
  // A file where the user's data folder should begin: even root cannot make it.
  home = mkdtempSync(join(tmpdir(), 'velmora-home-'));
  writeFileSync(join(home, '.local'), 'a file');
});

afterEach(async () => {
  await closeAllApps();
  rmSync(folder, { recursive: true, force: true });
  rmSync(home, { recursive: true, force: true });
});

test.each([
  { look: 'light', theme: 'Adwaita', card: 'rgb(255, 255, 255)' },
  { look: 'dark', theme: 'Adwaita:dark', card: 'rgb(34, 39, 43)' },
])('the page says why, names the folder and what to do, in the $look look', async ({ look, theme, card }) => {
  const dataDir = join(home, '.local', 'share', 'velmora');
  const app = await startApp({
    ownProcess: true,
    command: [join(folder, 'velmora')],
    env: { HOME: home, XDG_DATA_HOME: undefined, GTK_THEME: theme },
  });
  await app.waitFor(`document.querySelector('.load-failure-path')`, { timeoutMs: 20_000 });
  const page = await app.execute<{ text: string; path: string; focused: boolean; card: string; theme: string }>(
    `const path = document.querySelector('.load-failure-path');
     return { text: document.body.textContent, path: path.value, focused: document.activeElement === path,
              card: getComputedStyle(document.querySelector('.load-failure-card')).backgroundColor,
              theme: document.documentElement.getAttribute('data-theme') };`,
  );
  const reason = `Impossible de créer ${dataDir} : Not a directory (os error 20)`;
  expect(page.text.startsWith(`Impossible de charger les données : ${reason}`)).toBe(true);
  expect(page.text).toContain('Dossier des données');
  expect(page.text).toContain('puis fermez cette fenêtre et relancez Velmora.');
  expect(page).toMatchObject({ path: dataDir, focused: true, card });
  expect(page.theme === 'dark').toBe(look === 'dark');
  await app.execute(`${AXE}; return true;`);
  const violations = await app.executeAsync<string[]>(
    `const done = arguments[0];
     axe.run(document).then((result) => done(result.violations.map((v) => v.id + ': ' + v.help)));`,
  );
  expect(violations).toEqual([]);
  if (process.env.VELMORA_SCREENSHOTS) {
    await writeFile(join(process.env.VELMORA_SCREENSHOTS, `load-failure-${look}.png`), await app.screenshot());
  }
  expect(app.programOutput.join('')).toContain(
    'Velmora : dossier de données sans verrou : Not a directory (os error 20)',
  );
  await app.close();
  expect(readdirSync(folder).sort()).toEqual(['installed', 'velmora']);
  expect(readdirSync(home)).toEqual(['.local']);
});
