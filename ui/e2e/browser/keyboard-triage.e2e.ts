// Working the tasks from the keyboard alone in Chromium: the global keys after a picker's choice, the
// triage keys on a focused item, the view keys, the regions and the first session of a task.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { fixtureDocument, lastSaved } from './view-fixtures';

const suite = useBrowserSuite();

const tree = (lastView: string) =>
  fixtureDocument(
    [
      { id: 'AAAAAA', title: 'Alpha', status: 'todo', importance: 3 },
      { id: 'BBBBBB', title: 'Bravo', status: 'todo', groupId: 'g-web' },
      { id: 'CCCCCC', title: 'Charlie', status: 'inprogress' },
      { id: 'A10000', title: 'Alpha un', parentId: 'AAAAAA', order: 0 },
      { id: 'A20000', title: 'Alpha deux', parentId: 'AAAAAA', order: 1 },
    ],
    [{ id: 'g-web', name: 'Site web', color: '#0C66E4' }],
    lastView,
  );

const press = async (page: Page, ...keys: string[]) => {
  for (const key of keys) await page.keyboard.press(key);
};
const stored = async (page: Page, id: string) => (await lastSaved(page)).tasks.find((t: { id: string }) => t.id === id);
describe('global keys after a choice in a picker', () => {
  it('undo the choice with Ctrl+Z and close the panel with Escape while the closed picker keeps the focus', async () => {
    const page = await suite.open({ document: tree('list') });
    await page.locator('.issue-table tr', { hasText: 'Bravo' }).click();
    const picker = page.locator('.details .status-cell [role="combobox"]');
    await picker.focus();
    await press(page, 'Enter', 'ArrowDown', 'Enter');
    await expect.poll(async () => (await stored(page, 'BBBBBB')).status).toBe('inprogress');
    expect(await picker.evaluate((e) => e === document.activeElement && e.getAttribute('aria-expanded'))).toBe('false');
    await press(page, 'Control+z');
    await expect.poll(async () => (await stored(page, 'BBBBBB')).status).toBe('todo');
    await press(page, 'Control+y');
    await expect.poll(async () => (await stored(page, 'BBBBBB')).status).toBe('inprogress');
    // An open list keeps Escape for itself; closed, Escape closes the panel.
    await press(page, 'Enter');
    await page.getByRole('listbox').waitFor();
    await press(page, 'Escape');
    await page.getByRole('listbox').waitFor({ state: 'detached' });
    expect(await page.locator('.details').count()).toBe(1);
    await press(page, 'Escape');
    await page.waitForSelector('.details', { state: 'detached' });
  });

  it('lets "?", "/" and "c" through from a closed row picker', async () => {
    const page = await suite.open({ document: tree('list') });
    const picker = page
      .locator('.issue-table tr', { hasText: 'Alpha' })
      .first()
      .getByRole('combobox', { name: 'Statut' });
    await picker.focus();
    await press(page, '?');
    await page.getByRole('dialog', { name: 'Raccourcis clavier' }).waitFor();
    await press(page, 'Escape');
    await picker.focus();
    await press(page, '/');
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('global-search');
    await picker.focus();
    await press(page, 'c');
    await page.getByRole('dialog', { name: 'Créer une tâche' }).waitFor();
  });
});

describe('a first session from the details panel', () => {
  it('opens the composer on the task, and on a sub-task with its sub-session ready', async () => {
    const page = await suite.open({ document: tree('list') });
    await page.locator('.issue-table tr', { hasText: 'Charlie' }).click();
    await page.locator('.details .sessions-link').click();
    const composer = page.locator('.session-editor');
    await composer.waitFor();
    expect(await page.locator('.history-title').textContent()).toBe('Charlie');
    expect(await page.evaluate(() => document.activeElement?.tagName)).toBe('TEXTAREA');
    await page.keyboard.type('Premier point');
    await press(page, 'Control+Enter');
    await composer.waitFor({ state: 'detached' });
    await expect.poll(async () => (await stored(page, 'CCCCCC')).sessions.length).toBe(1);

    await page.locator('.nav-item', { hasText: 'Tâches' }).click();
    await page.locator('.issue-table tr', { hasText: 'Alpha' }).first().locator('.tree-toggle').click();
    await page.locator('.issue-table tr', { hasText: 'Alpha deux' }).click();
    await page.locator('.details .sessions-link').click();
    await composer.waitFor();
    expect(await page.locator('.history-title').textContent()).toBe('Alpha');
    await expect(
      composer.locator('.sub-draft').getByRole('combobox', { name: 'Sous-tâche' }).textContent(),
    ).resolves.toContain('Alpha deux');
  });
});
