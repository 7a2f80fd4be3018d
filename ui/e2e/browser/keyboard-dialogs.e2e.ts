// Dialogs by keyboard in Chromium: each takes the focus, keeps Tab inside, leaves the rest of the page
// inert, and gives the focus back to what opened it; the task form asks before dropping typed text.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { fixtureDocument, lastSaved } from './view-fixtures';

const suite = useBrowserSuite();

const doc = fixtureDocument(
  [
    { id: 'AAAAAA', title: 'Alpha' },
    { id: 'A10000', title: 'Alpha un', parentId: 'AAAAAA' },
  ],
  [{ id: 'g-web', name: 'Site web', color: '#0C66E4' }],
  'list',
);

const dialog = (page: Page, name: string) => page.locator(`[role="dialog"][aria-label="${name}"]`);
// A short description of what has the focus, and whether it lies in the named dialog.
const focus = (page: Page, name?: string) =>
  page.evaluate((name) => {
    const e = document.activeElement as HTMLElement;
    const inDialog = name ? !!e.closest(`[role="dialog"][aria-label="${name}"]`) : false;
    const what = e.getAttribute('title') ?? e.getAttribute('placeholder') ?? (e.textContent?.trim() || e.tagName);
    return { what, inDialog };
  }, name);

// Opens the dialog from a focused control with Enter and runs the checks every dialog must pass.
async function checkDialog(page: Page, opener: string, name: string, firstFocus: string) {
  await page.locator(opener).focus();
  await page.keyboard.press('Enter');
  await dialog(page, name).waitFor();
  expect(await focus(page, name)).toEqual({ what: firstFocus, inDialog: true });
  // The page behind is inert and out of the accessibility tree.
  expect(
    await page.evaluate(() =>
      ['.top-bar, header', '.app-body'].every((s) => !!document.querySelector(s)?.closest('[inert]')),
    ),
  ).toBe(true);
  const stops = await dialog(page, name).evaluate(
    (d) =>
      [...d.querySelectorAll<HTMLElement>('button, input, select, textarea')].filter(
        (e) => e.tabIndex >= 0 && !(e as HTMLButtonElement).disabled && e.getClientRects().length > 0,
      ).length,
  );
  for (let i = 0; i < stops + 2; i++) {
    await page.keyboard.press('Tab');
    expect((await focus(page, name)).inDialog).toBe(true);
  }
  for (let i = 0; i < stops + 2; i++) {
    await page.keyboard.press('Shift+Tab');
    expect((await focus(page, name)).inDialog).toBe(true);
  }
  await page.keyboard.press('Escape');
  await dialog(page, name).waitFor({ state: 'detached' });
  expect(await page.evaluate((opener) => document.activeElement === document.querySelector(opener), opener)).toBe(true);
  expect(await page.locator('[inert]').count()).toBe(0);
}

describe('dialogs hold the focus', () => {
  it('task form, group editor, settings and the shortcut sheet', async () => {
    const page = await suite.open({ document: doc });
    await checkDialog(
      page,
      '.top-bar button.btn-primary, header button.btn-primary',
      'Créer une tâche',
      'Que faut-il faire ?',
    );
    await checkDialog(page, 'button[title="Nouveau groupe"]', 'Nouveau groupe', 'INPUT');
    // A group's edit button, shown under the pointer, is shown to the keyboard too: Tab from the group.
    await page.locator('.group-item').first().focus();
    await page.keyboard.press('Tab');
    expect((await focus(page)).what).toBe('Modifier le groupe');
    await checkDialog(page, '.group-item button[title="Modifier le groupe"]', 'Modifier le groupe', 'INPUT');
    await checkDialog(page, 'button[title="Paramètres"]', 'Paramètres', 'INPUT');
    // "?" opens the sheet on its primary button; inside a text field it is only typed.
    await page.locator('#global-search').focus();
    await page.keyboard.type('?');
    expect(await dialog(page, 'Raccourcis clavier').count()).toBe(0);
    await page.locator('#global-search').fill('');
    await page.locator('.view-tab.active').focus();
    await page.keyboard.press('Shift+Slash');
    await dialog(page, 'Raccourcis clavier').waitFor();
    expect(await focus(page, 'Raccourcis clavier')).toEqual({ what: 'Fermer', inDialog: true });
    const sheet = (await dialog(page, 'Raccourcis clavier').textContent())!;
    for (const text of [
      'Créer une tâche',
      'Ctrl',
      'Alt',
      'Ouvrir le panneau de détail',
      'Afficher ces raccourcis clavier',
    ])
      expect(sheet).toContain(text);
    await page.keyboard.press('Escape');
    await dialog(page, 'Raccourcis clavier').waitFor({ state: 'detached' });
    expect(await page.evaluate(() => document.activeElement?.classList.contains('view-tab'))).toBe(true);
  });

  it('the import dialog over the settings, and the delete confirmation of the panel', async () => {
    const page = await suite.open({ document: doc });
    await page.locator('button[title="Paramètres"]').focus();
    await page.keyboard.press('Enter');
    await dialog(page, 'Paramètres')
      .locator('input[type="file"]')
      .setInputFiles({
        name: 'b.json',
        mimeType: 'application/json',
        buffer: Buffer.from(JSON.stringify(fixtureDocument([{ id: 'ZZZZZZ', title: 'Zoulou' }]))),
      });
    await dialog(page, 'Importer la sauvegarde').waitFor();
    expect(await focus(page, 'Importer la sauvegarde')).toEqual({ what: 'Ajouter', inDialog: true });
    expect(await dialog(page, 'Paramètres').evaluate((d) => !!d.closest('[inert]'))).toBe(true);
    await page.keyboard.press('Escape'); // closes both, back to the gear button
    await dialog(page, 'Paramètres').waitFor({ state: 'detached' });
    expect((await focus(page)).what).toBe('Paramètres');

    await page.locator('.issue-table tr', { hasText: 'Alpha' }).focus();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const remove = page.locator('.details button[title="Supprimer la sous-tâche"]');
    await remove.focus();
    await page.keyboard.press('Enter');
    await dialog(page, 'Supprimer « Alpha un » ?').waitFor();
    expect(await focus(page, 'Supprimer « Alpha un » ?')).toEqual({ what: 'Supprimer', inDialog: true });
    await page.keyboard.press('Escape');
    await dialog(page, 'Supprimer « Alpha un » ?').waitFor({ state: 'detached' });
    expect((await focus(page)).what).toBe('Supprimer la sous-tâche');
  });
});

describe('focus after a dialog', () => {
  it('goes back to the opener, not to the row that had it before, when the dialog changed the view', async () => {
    const page = await suite.open({ document: doc });
    await page.locator('.issue-table tr', { hasText: 'Alpha' }).first().focus();
    const create = page.locator('header.topbar button.btn-primary');
    await create.focus();
    await page.keyboard.press('Enter');
    await dialog(page, 'Créer une tâche').waitFor();
    await page.keyboard.type('Nouvelle');
    await page.keyboard.press('Enter');
    await dialog(page, 'Créer une tâche').waitFor({ state: 'detached' });
    await page.locator('.issue-table .cell-title', { hasText: 'Nouvelle' }).waitFor();
    expect(await create.evaluate((b) => b === document.activeElement)).toBe(true);
  });
});

describe('task form keeps typed text', () => {
  it('asks before Escape or the backdrop throw it away', async () => {
    const page = await suite.open({ document: doc });
    await page.keyboard.press('c');
    const form = dialog(page, 'Créer une tâche');
    await form.waitFor();
    await page.keyboard.type('Brouillon');
    await page.keyboard.press('Escape');
    const question = dialog(page, 'Abandonner la nouvelle tâche ?');
    await question.waitFor();
    expect(await question.locator('.modal-footer button').allTextContents()).toEqual(['Continuer', 'Abandonner']);
    expect(await focus(page, 'Abandonner la nouvelle tâche ?')).toEqual({ what: 'Continuer', inDialog: true });
    expect(await form.evaluate((f) => !!f.closest('[inert]'))).toBe(true);
    await page.keyboard.press('Enter'); // "Continuer"
    await question.waitFor({ state: 'detached' });
    expect(await form.locator('input.input').first().inputValue()).toBe('Brouillon');
    expect((await focus(page, 'Créer une tâche')).inDialog).toBe(true);
    // Escape on the question also goes back to the form.
    await page.keyboard.press('Escape');
    await question.waitFor();
    await page.keyboard.press('Escape');
    await question.waitFor({ state: 'detached' });
    expect(await form.count()).toBe(1);
    // A press on the backdrop asks too; "Abandonner" closes without creating anything.
    await page.mouse.click(5, 5);
    await question.waitFor();
    await question.getByText('Abandonner', { exact: true }).click();
    await form.waitFor({ state: 'detached' });
    expect((await lastSaved(page)).tasks).toHaveLength(2);
    // With nothing typed, Escape closes at once.
    await page.keyboard.press('c');
    await form.waitFor();
    await page.keyboard.press('Escape');
    await form.waitFor({ state: 'detached' });
  });
});

describe('a calendar kept built once closed', () => {
  it("takes no Tab stop while closed, and each opening starts again on the field's day", async () => {
    const page = await suite.open({ document: doc });
    await page.locator('.issue-table tbody tr', { hasText: 'Alpha' }).first().click();
    const field = page.locator('.details').getByRole('textbox', { name: 'Date de fin' });
    await field.fill('09/04/2026');
    const focusedDay = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
    const opened = async () => {
      await field.focus();
      await page.keyboard.press('Alt+ArrowDown');
      await dialog(page, 'Calendrier : Date de fin').waitFor();
    };

    await opened();
    expect(await focusedDay()).toBe('jeudi 9 avril 2026');
    await page.keyboard.press('PageDown');
    expect(await focusedDay()).toBe('samedi 9 mai 2026');
    await page.keyboard.press('Escape');
    expect(await focusedDay()).toBe('Date de fin');
    expect(await page.locator('.calendar.closed').count()).toBe(1);
    for (let i = 0; i < 8; i++) {
      await page.keyboard.press('Tab');
      expect(await page.evaluate(() => !!document.activeElement?.closest('.calendar'))).toBe(false);
    }

    await opened();
    expect(await focusedDay()).toBe('jeudi 9 avril 2026');
    expect(await dialog(page, 'Calendrier : Date de fin').locator('.calendar-title').textContent()).toBe('avril 2026');
  });
});
