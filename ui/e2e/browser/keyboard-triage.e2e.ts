// Working the tasks from the keyboard alone in Chromium: the global keys after a picker's choice, the
// triage keys on a focused item, the view keys, the regions and the first session of a task.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { dayFromToday, fixtureDocument, lastSaved } from './view-fixtures';

const suite = useBrowserSuite();

const tree = (lastView: string) =>
  fixtureDocument(
    [
      { id: 'AAAAAA', title: 'Alpha', status: 'todo', importance: 3 },
      { id: 'BBBBBB', title: 'Bravo', status: 'todo', groupId: 'g-web' },
      { id: 'CCCCCC', title: 'Charlie', status: 'inprogress' },
      { id: 'A10000', title: 'Alpha un', parentId: 'AAAAAA', order: 0 },
      { id: 'A20000', title: 'Alpha deux', parentId: 'AAAAAA', order: 1 },
      { id: 'DDDDDD', title: 'Delta', repeat: { every: 1, unit: 'week' } },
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

const focusedTitle = (page: Page) =>
  page.evaluate(
    () =>
      document.activeElement?.querySelector('.cell-title, .card-title, .group-row-title, .tl-title')?.textContent ??
      null,
  );
const toastText = () => (page: Page) => page.locator('.toast').textContent();
const focusRow = (page: Page, title: string) =>
  page
    .locator('.issue-table tbody tr', { has: page.locator('.cell-title', { hasText: new RegExp(`^${title}$`) }) })
    .focus();

describe('triage keys on a focused task', () => {
  it('set the status and the importance, each one undo step with its toast', async () => {
    const page = await suite.open({ document: tree('list') });
    await focusRow(page, 'Alpha');
    await press(page, '2');
    await expect.poll(async () => (await stored(page, 'AAAAAA')).status).toBe('inprogress');
    expect(await toastText()(page)).toContain('Statut : En cours');
    await press(page, '3');
    await expect.poll(async () => (await stored(page, 'AAAAAA')).status).toBe('done');
    // Shift+4 types "$" here and "'" elsewhere: the key's place counts.
    await page.keyboard.down('Shift');
    await press(page, 'Digit4');
    await page.keyboard.up('Shift');
    await expect.poll(async () => (await stored(page, 'AAAAAA')).importance).toBe(4);
    expect(await toastText()(page)).toContain('Importance : 4 — Haute');
    expect(await focusedTitle(page)).toBe('Alpha');
    await press(page, 'Control+z');
    await expect.poll(async () => (await stored(page, 'AAAAAA')).importance).toBe(3);
    await press(page, 'Control+z');
    await expect.poll(async () => (await stored(page, 'AAAAAA')).status).toBe('inprogress');
    await page.locator('.toast').getByRole('button', { name: 'Rétablir' }).waitFor();
    // A repeating task done from the keyboard tells of its next occurrence, as from its picker.
    await focusRow(page, 'Delta');
    await press(page, '3');
    await expect.poll(() => toastText()(page)).toContain('Tâche terminée — prochaine le');
  });

  it('renames in place with F2: Enter keeps, Escape restores', async () => {
    const page = await suite.open({ document: tree('board') });
    await page.locator('.card', { hasText: 'Bravo' }).focus();
    await press(page, 'F2');
    const field = page.getByRole('textbox', { name: 'Renommer la tâche' });
    expect(await field.inputValue()).toBe('Bravo');
    await page.keyboard.type('Bravo bis');
    await press(page, 'Enter');
    await expect.poll(async () => (await stored(page, 'BBBBBB')).title).toBe('Bravo bis');
    expect(await focusedTitle(page)).toBe('Bravo bis');
    expect(await toastText()(page)).toContain('Tâche renommée');
    await press(page, 'F2');
    await page.keyboard.type('Autre chose');
    await press(page, 'Escape');
    expect(await field.count()).toBe(0);
    expect(await focusedTitle(page)).toBe('Bravo bis');
    expect((await stored(page, 'BBBBBB')).title).toBe('Bravo bis');
  });

  it('asks before deleting with Suppr, and undo brings the task back', async () => {
    const page = await suite.open({ document: tree('list') });
    await focusRow(page, 'Bravo');
    await press(page, 'Delete');
    const dialog = page.getByRole('dialog', { name: 'Supprimer « Bravo » ?' });
    await dialog.waitFor();
    await press(page, 'Escape');
    await dialog.waitFor({ state: 'detached' });
    expect(await focusedTitle(page)).toBe('Bravo');
    await press(page, 'Delete');
    await dialog.waitFor();
    await press(page, 'Enter');
    await expect
      .poll(async () => (await lastSaved(page)).tasks.some((t: { id: string }) => t.id === 'BBBBBB'))
      .toBe(false);
    expect(await toastText()(page)).toContain('Tâche supprimée');
    expect(await focusedTitle(page)).toBe('Charlie'); // the next row takes the focus
    await press(page, 'Control+z');
    await expect
      .poll(async () => (await lastSaved(page)).tasks.some((t: { id: string }) => t.id === 'BBBBBB'))
      .toBe(true);
    // In the panel's sub-tasks, the focus stays among them, though the list shows the same tasks.
    const alpha = page.locator('.issue-table tr', { hasText: 'Alpha' }).first();
    await alpha.click();
    await alpha.press('ArrowRight');
    await page.locator('.details .subtask-row', { hasText: 'Alpha un' }).focus();
    await press(page, 'Delete');
    await page.getByRole('dialog', { name: 'Supprimer « Alpha un » ?' }).waitFor();
    await press(page, 'Enter');
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.closest('.subtask-row')?.textContent ?? null))
      .toContain('Alpha deux');
  });
});

describe('moving about the screen', () => {
  it('switches views with Ctrl+1 … Ctrl+4 and moves along the view tabs with the arrows, one Tab stop', async () => {
    const page = await suite.open({ document: tree('list') });
    const current = () => page.locator('[role="tab"][aria-selected="true"]').textContent();
    await page.locator('body').click({ position: { x: 5, y: 600 } });
    await press(page, 'Control+2');
    await page.locator('.board').waitFor();
    await press(page, 'Control+4');
    await page.locator('.content-view [role="tabpanel"], .content-view').first().waitFor();
    expect((await current())?.trim()).toBe('Chronologie');
    await press(page, 'Control+3');
    await page.locator('.groups-view').waitFor();
    expect(await page.locator('[role="tab"][tabindex="0"]').count()).toBe(1);
    await page.locator('[role="tab"][aria-selected="true"]').focus();
    await press(page, 'ArrowRight');
    expect((await current())?.trim()).toBe('Chronologie');
    await press(page, 'ArrowRight'); // round to the first
    expect((await current())?.trim()).toBe('Liste');
    expect(await page.evaluate(() => document.activeElement?.textContent?.trim())).toBe('Liste');
    await press(page, 'ArrowLeft', 'Tab');
    // From the tabs, Tab goes into the view and not to the other tabs.
    expect(await page.evaluate(() => document.activeElement?.getAttribute('role'))).not.toBe('tab');
    await expect.poll(async () => (await lastSaved(page)).settings.lastView).toBe('timeline');
  });

  it('offers "Aller aux tâches" on the first Tab, and F6 goes round the regions', async () => {
    const page = await suite.open({ document: tree('list') });
    await press(page, 'Tab');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Aller aux tâches');
    expect(await page.locator('.skip-link').isVisible()).toBe(true);
    await press(page, 'Enter');
    expect(await focusedTitle(page)).toBe('Alpha');
    await press(page, 'Enter'); // opens the panel
    await page.waitForSelector('.details');
    const region = () =>
      page.evaluate(() => {
        const e = document.activeElement;
        return e?.closest('header.topbar, nav.sidebar, main.content, aside.details')?.tagName ?? 'none';
      });
    await press(page, 'F6');
    expect(await region()).toBe('ASIDE');
    await press(page, 'F6');
    expect(await region()).toBe('HEADER');
    await press(page, 'F6');
    expect(await region()).toBe('NAV');
    await press(page, 'F6');
    expect(await region()).toBe('MAIN');
    expect(await focusedTitle(page)).toBe('Alpha');
    await press(page, 'Shift+F6');
    expect(await region()).toBe('NAV');
  });

  it('reaches the groups view as one Tab stop, its create buttons by the arrows', async () => {
    const page = await suite.open({ document: tree('groups') });
    await page.locator('[role="tab"][aria-selected="true"]').focus();
    await press(page, 'Tab');
    expect(await page.evaluate(() => document.activeElement?.querySelector('.group-section-title')?.textContent)).toBe(
      'Site web',
    );
    await press(page, 'ArrowDown');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe(
      'Créer une tâche dans ce groupe',
    );
    await press(page, 'Enter');
    await page.getByRole('dialog', { name: 'Créer une tâche' }).waitFor();
    await press(page, 'Escape');
    await press(page, 'Tab'); // out of the view, past no other create button
    expect(await page.evaluate(() => !!document.activeElement?.closest('.groups-view'))).toBe(false);
    await press(page, 'Shift+Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe(
      'Créer une tâche dans ce groupe',
    );
  });

  it("unfolds and folds a card's sub-tasks with Maj+→/←", async () => {
    const page = await suite.open({ document: tree('board') });
    const card = page.locator('.card', { hasText: 'Alpha' }).first();
    await card.focus();
    await press(page, 'Shift+ArrowRight');
    await card.locator('.subtask-links').waitFor();
    expect(await card.locator('.subtask-links').textContent()).toContain('Alpha un');
    await press(page, 'Shift+ArrowLeft');
    await card.locator('.subtask-links').waitFor({ state: 'detached' });
    expect(await focusedTitle(page)).toBe('Alpha');
  });

  it("makes the group editor's swatches one radio group", async () => {
    const page = await suite.open({ document: tree('list') });
    await page.locator('.sidebar').getByRole('button', { name: 'Nouveau groupe' }).click();
    const group = page.getByRole('radiogroup', { name: 'Couleur' });
    await page.keyboard.type('Maison');
    await press(page, 'Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('#0C66E4');
    await press(page, 'ArrowRight', 'ArrowRight');
    expect(await group.locator('[aria-checked="true"]').getAttribute('aria-label')).toBe('#E2B203');
    expect(await group.locator('[tabindex="0"]').count()).toBe(1);
    await press(page, 'Tab'); // past the other swatches, to the footer
    expect(await page.evaluate(() => document.activeElement?.getAttribute('role'))).not.toBe('radio');
    await press(page, 'Shift+Tab', 'Shift+Tab', 'Enter'); // back past the swatches to the name, which submits
    await expect.poll(async () => (await lastSaved(page)).groups.at(-1)?.color).toBe('#E2B203');
  });
});

describe('capture in the title of a new task', () => {
  it('reads the date, importance and group as typed, keeps a word on "×", and applies the rest on creation', async () => {
    const page = await suite.open({ document: tree('list') });
    await page.locator('body').click({ position: { x: 5, y: 600 } });
    await press(page, 'c');
    const form = page.getByRole('dialog', { name: 'Créer une tâche' });
    await form.waitFor();
    await page.keyboard.type('Appeler Paul demain !4 #site web');
    const line = form.locator('.title-chips');
    await expect
      .poll(() => line.textContent())
      .toMatch(/^Fin : \S+ \d+ \S+( \d{4})? · Importance : 4 — Haute · Groupe : Site web$/);
    await form.getByRole('button', { name: 'Garder « !4 » dans le titre' }).click();
    await expect.poll(() => line.textContent()).toMatch(/^Fin : .+ · Groupe : Site web$/);
    await form.getByPlaceholder('Que faut-il faire ?').press('Enter');
    await form.waitFor({ state: 'detached' });
    const createdTask = async () =>
      (await lastSaved(page)).tasks.find((t: { title: string }) => t.title.startsWith('Appeler'));
    await expect.poll(createdTask).toBeTruthy();
    const created = await createdTask();
    expect(created).toMatchObject({
      title: 'Appeler Paul !4',
      endDate: dayFromToday(1),
      importance: 3,
      groupId: 'g-web',
    });

    // The quick add of a sub-task reads its title the same way.
    await page.locator('.details').getByRole('button', { name: 'Créer une sous-tâche' }).click();
    await page.locator('.quick-add input:focus').waitFor();
    await page.keyboard.type('Préparer les questions !5');
    await expect.poll(() => page.locator('.quick-add + .title-chips').textContent()).toBe('Importance : 5 — Critique');
    await press(page, 'Enter');
    await expect
      .poll(async () =>
        (await lastSaved(page)).tasks.find((t: { parentId: string | null }) => t.parentId === created.id),
      )
      .toMatchObject({ title: 'Préparer les questions', importance: 5 });
    expect(await page.locator('.quick-add + .title-chips').textContent()).toBe('');
  });
});
