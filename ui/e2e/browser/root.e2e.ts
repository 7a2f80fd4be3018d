// The root's own rules around the details panel, the dialogs and the confirmation toasts.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { closeAll, launchBrowser, openApp, serveDist, type DistServer } from '../harness/browser';

let browser: Browser;
let server: DistServer;
beforeAll(async () => {
  browser = await launchBrowser();
  server = await serveDist();
});
afterAll(closeAll);

const SALON = 'Organisation du salon professionnel';
const row = (page: Page, title: string) => page.locator('.issue-table tbody tr', { has: page.locator('.cell-title', { hasText: title }) });
const titles = (page: Page) => page.locator('.issue-table tbody .cell-title').allTextContents();
const toastText = (page: Page) => page.locator('.toast > span').textContent();

/** A document with one group and no task at all. */
const emptyDocument = {
  version: 1, tasks: [], groups: [{ id: 'g1', name: 'Maison', color: '#1F845A' }],
  settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false },
};

describe('details panel', () => {
  it('opens on a row, closes on Escape outside a field and keeps typing keys to itself', async () => {
    const page = await openApp(browser, server);
    await row(page, SALON).locator('.cell-title').click();
    expect(await page.locator('aside.details').count()).toBe(1);
    await page.click('textarea.details-title');
    await page.keyboard.press('Escape');
    expect(await page.locator('aside.details').count()).toBe(1);
    await page.locator('.content-header h1').click();
    await page.keyboard.press('Escape');
    expect(await page.locator('aside.details').count()).toBe(0);
  });

  it('stays open across sections; archiving confirms itself with a toast that undoes it', async () => {
    const page = await openApp(browser, server);
    await row(page, SALON).locator('.cell-title').click();
    await page.click('.nav-item:has-text("Archives")');
    expect(await page.locator('aside.details').count()).toBe(1);

    await page.click('button[title^="Archiver"]');
    expect(await toastText(page)).toBe('Tâche archivée');
    expect(await titles(page)).toEqual([SALON]);
    expect(await page.locator('aside.details').count()).toBe(0); // archiving closes the panel
    await page.click('.toast-action:has-text("Annuler")');
    expect(await toastText(page)).toBe('Action annulée'); // the undo's own toast replaces it
    expect(await page.locator('.toast-action').textContent()).toBe('Rétablir');
    expect(await page.locator('.empty h3').textContent()).toBe('Aucune tâche archivée');
  });
});

describe('create shortcut and dialogs', () => {
  it('"c" opens the form with the group filter; Escape closes only the dialog; a new task is selected', async () => {
    const page = await openApp(browser, server);
    await row(page, SALON).locator('.cell-title').click();
    await page.click('.group-item:has-text("Communication")');
    await page.locator('.content-header h1').click();
    await page.keyboard.press('c');
    const dialog = page.getByRole('dialog', { name: 'Créer une tâche' });
    expect(await dialog.count()).toBe(1);
    expect(await dialog.locator('input.input').first().inputValue()).toBe(''); // the letter was not typed
    await page.keyboard.press('Escape');
    expect(await dialog.count()).toBe(0);
    expect(await page.locator('aside.details').count()).toBe(1); // the dialog took the Escape

    await page.click('.nav-item:has-text("Archives")');
    await page.click('button[title="Créer une tâche (C)"]');
    await page.fill('input[placeholder="Que faut-il faire ?"]', 'Nouvelle tâche');
    await page.click('.modal-footer .btn-primary');
    expect(await page.locator('.content-header h1').textContent()).toBe('Tâches');
    expect(await page.locator('tr.selected .cell-title').textContent()).toBe('Nouvelle tâche');

    await page.locator('.content-header h1').click();
    await page.keyboard.press('Control+z');
    expect(await page.locator('aside.details').count()).toBe(0);
    await page.keyboard.press('Control+y');
    expect(await page.locator('aside.details textarea.details-title').inputValue()).toBe('Nouvelle tâche');
  });

  it('offers the first task from the empty state, without the group filter', async () => {
    const page = await openApp(browser, server, { document: emptyDocument });
    expect(await page.locator('.empty h3').textContent()).toBe('Aucune tâche pour le moment');
    expect(await page.locator('.empty p').textContent()).toBe('Créez votre première tâche pour commencer.');
    expect(await page.locator('.nav-item.active .nav-count').textContent()).toBe('0');
    await page.click('.group-item:has-text("Maison")');
    expect(await page.locator('.content-header h1').textContent()).toBe('Maison');
    await page.click('.empty .btn-primary');
    const group = page.getByRole('dialog').locator('select').filter({ has: page.locator('option', { hasText: 'Aucun groupe' }) });
    expect(await group.inputValue()).toBe('');
  });
});
