// Both versions, every time, when another program changes data.json while the program runs: a reload first
// keeps our last saved version in Sauvegardes; a removed file is written back; an invalid file is kept and ours
// saved over it; and a found file that could not be kept is never replaced by the next save.
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';
import { sleep, waitUntil } from './program';
import {
  backupTexts,
  documentText,
  startedOn,
  storedText,
  titled,
  toastText,
  toggleTheme,
  waitForToast,
  writeFromOutside,
} from './stored-documents';

afterEach(closeAllApps);

const dataFile = (app: App) => join(app.dataDir, 'data.json');
const storedTitles = (app: App) => {
  try {
    return JSON.parse(storedText(app)).tasks.map((t: { title: string }) => t.title) as string[];
  } catch {
    return null; // missing, or not a document
  }
};

describe('another program changes data.json while nothing of ours is pending', () => {
  it('a reload first keeps our last saved version in Sauvegardes, byte for byte', async () => {
    const app = await startedOn(titled('Alpha'));
    await toggleTheme(app);
    await waitUntil(() => JSON.parse(storedText(app)).settings.theme === 'dark', 'our change saved');
    const ours = storedText(app);
    const outside = documentText(titled('Externe'));
    writeFromOutside(app, outside);
    await waitForToast(app, 'Données rechargées : data.json a été modifié hors de Velmora.');
    expect(backupTexts(app)).toContain(ours);
    expect(storedText(app)).toBe(outside);
  });

  it('a removed data.json is written back with our document, and the toast says so', async () => {
    const app = await startedOn(titled('Alpha'));
    rmSync(dataFile(app));
    await waitForToast(app, 'data.json a été supprimé hors de Velmora : il a été réécrit.');
    expect(await toastText(app)).toBe('data.json a été supprimé hors de Velmora : il a été réécrit.');
    await waitUntil(() => storedTitles(app)?.join() === 'Alpha', 'ours written back');
  });

  it('an invalid data.json is kept in Sauvegardes, its error shown, and ours saved in its place', async () => {
    const app = await startedOn(titled('Alpha'));
    writeFromOutside(app, '{"tasks": [');
    await waitForToast(app, 'Impossible de charger les données : ');
    await waitUntil(() => storedTitles(app)?.join() === 'Alpha', 'ours saved over the invalid file');
    expect(backupTexts(app)).toContain('{"tasks": [');
  });

  it('a found file that cannot be kept is never replaced by the next save', async () => {
    const app = await startedOn(titled('Alpha'), { Sauvegardes: 'pas un dossier' });
    writeFromOutside(app, '{"tasks": [');
    await waitForToast(app, 'Impossible de charger les données : ');
    await sleep(500);
    await toggleTheme(app);
    await waitForToast(app, 'Sauvegarde automatique impossible : ');
    await sleep(500);
    expect(storedText(app)).toBe('{"tasks": [');
  });
});
