// Start-up of the real program: a first start saves the example data through the host and creates
// every task folder; a document file that cannot be read shows the failure page and stays as it was.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';

afterAll(closeAllApps);

const poll = { timeout: 20_000, interval: 200 };

describe('start-up in the program', () => {
  it('saves the example data and creates the folders of all fourteen tasks', async () => {
    const app = await App.start();
    await expect.poll(() => app.readData().catch(() => ''), poll).toMatch(/"examplesSeeded": true/);
    const text = await app.readData();
    const document = JSON.parse(text);
    expect(text).toBe(JSON.stringify(document, null, 2));
    expect(document.tasks).toHaveLength(14);
    const byId = new Map(document.tasks.map((t: { id: string }) => [t.id, t]));
    const folderOf = (task: { id: string; parentId: string | null }): string[] =>
      task.parentId === null ? [task.id] : [...folderOf(byId.get(task.parentId) as typeof task), task.id];
    await expect
      .poll(
        () =>
          document.tasks.every((t: { id: string; parentId: string | null }) =>
            existsSync(join(app.dataDir, 'Taches', ...folderOf(t))),
          ),
        poll,
      )
      .toBe(true);
    await app.close();
  });

  it('shows the failure page for a document file that is not JSON and leaves the file alone', async () => {
    const stored = '{"version": 1, "tasks": [ tronqué';
    const app = await App.start({ files: { 'data.json': stored } });
    await app.waitFor('document.body.textContent.startsWith("Impossible de charger les données : ")', {
      timeoutMs: 20_000,
    });
    expect(await app.execute<number>('return document.querySelectorAll("#root").length')).toBe(0);
    await new Promise((resolve) => setTimeout(resolve, 500));
    expect(await app.readData()).toBe(stored);
    await app.close();
  });
});
