// The real program started on a data.json of the test's own, and what another program does to that file: the
// helpers the tests of backups, outside changes and disks share.
import { existsSync, readdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { App } from '../harness/webdriver';
import { fixtureDocument } from '../browser/view-fixtures';
import { waitUntil } from './program';

// data.json's own text for a document, as the program writes it.
export const documentText = (document: unknown) => JSON.stringify(document, null, 2);

// A document of top-level tasks with these titles, ids A00000, A00001 …
export const titled = (...titles: string[]) =>
  fixtureDocument(
    titles.map((title, i) => ({ id: `A0000${i}`, title })),
    [],
    'list',
  );

const backupFolder = (app: App) => join(app.dataDir, 'Sauvegardes');

// data.json's text, and the document it holds.
export const storedText = (app: App) => readFileSync(join(app.dataDir, 'data.json'), 'utf8');
export const stored = (app: App) => JSON.parse(storedText(app));

// The theme saved in data.json, or null while the file holds no document (another program's text).
export function storedTheme(app: App) {
  try {
    return stored(app).settings.theme;
  } catch {
    return null;
  }
}

// The backups' names in Sauvegardes, oldest first (none before the folder is made), and their texts.
export const backupNames = (app: App) => (existsSync(backupFolder(app)) ? readdirSync(backupFolder(app)).sort() : []);
export const backupText = (app: App, name: string) => readFileSync(join(backupFolder(app), name), 'utf8');
export const backupTexts = (app: App) => backupNames(app).map((name) => backupText(app, name));

// The program started on this document (and other files of its data folder), once its first view is drawn.
export async function startedOn(document: unknown, files: Record<string, string> = {}): Promise<App> {
  const app = await App.start({ files: { 'data.json': documentText(document), ...files } });
  await app.waitFor('document.querySelector(".list-view, .issue-table, #root > *")', { timeoutMs: 30_000 });
  return app;
}

export const toggleTheme = (app: App) =>
  app.execute(`document.querySelector('button[title^="Passer en mode"]').click();`);
export const toastText = (app: App) =>
  app.execute<string>(`return document.querySelector('.toast > span')?.textContent ?? ''`);
export const waitForToast = (app: App, start: string, timeoutMs = 10_000) =>
  waitUntil(async () => (await toastText(app)).startsWith(start), `the toast "${start}"`, timeoutMs);

// Another program replaces data.json the way editors and sync tools do: a new file renamed over it.
export function writeFromOutside(app: App, content: string): void {
  const temp = join(app.dataDir, 'outside.tmp');
  writeFileSync(temp, content);
  renameSync(temp, join(app.dataDir, 'data.json'));
}
