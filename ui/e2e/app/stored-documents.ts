// The real program started on a data.json of the test's own, and what another program does to that file: the
// helpers the tests of backups, outside changes and disks share.
import { renameSync, writeFileSync } from 'node:fs';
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
