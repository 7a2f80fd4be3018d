// The root's own rules around the details panel, the dialogs and the confirmation toasts.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { makeTask } from '../../core/test-fixtures';
import { useBrowserSuite } from '../harness/browser-suite';

const suite = useBrowserSuite();

const SALON = 'Organisation du salon professionnel';
const row = (page: Page, title: string) =>
  page.locator('.issue-table tbody tr', { has: page.locator('.cell-title', { hasText: title }) });
const titles = (page: Page) => page.locator('.issue-table tbody .cell-title').allTextContents();
const toastText = (page: Page) => page.locator('.toast > span').textContent();

// A document with one group and no task at all.
const emptyDocument = {
  version: 1,
  tasks: [],
  groups: [{ id: 'g1', name: 'Maison', color: '#1F845A' }],
  settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false },
};

describe('details panel', () => {
  it('opens on a row, closes on Escape outside a field and keeps typing keys to itself', async () => {
    const page = await suite.open();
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
    const page = await suite.open();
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
    expect(await page.locator('.empty h2').textContent()).toBe('Aucune tâche archivée');
  });
});

describe('create shortcut and dialogs', () => {
  it('"c" opens the form with the group filter; Escape closes only the dialog; a new task is selected', async () => {
    const page = await suite.open();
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
    const page = await suite.open({ document: emptyDocument });
    expect(await page.locator('.empty h2').textContent()).toBe('Aucune tâche pour le moment');
    expect(await page.locator('.empty p').textContent()).toBe('Créez votre première tâche pour commencer.');
    expect(await page.locator('.nav-item.active .nav-count').textContent()).toBe('0');
    await page.click('.group-item:has-text("Maison")');
    expect(await page.locator('.content-header h1').textContent()).toBe('Maison');
    await page.click('.empty .btn-primary');
    const group = page.getByRole('dialog').getByRole('combobox', { name: 'Groupe' });
    expect(await group.textContent()).toBe('Aucun groupe');
  });
});

describe('group filter on a deleted group', () => {
  it('falls back to "Tâches" with no result, and matches again after an undo', async () => {
    const page = await suite.open();
    await page.click('.group-item:has-text("Communication")');
    await page.hover('.group-item:has-text("Communication")');
    await page.click('.group-item:has-text("Communication") button[title="Modifier le groupe"]');
    await page.click('.modal-footer button:has-text("Supprimer")');
    await page.click('.modal-footer button:has-text("Confirmer la suppression")');
    expect(await toastText(page)).toBe('Groupe supprimé');
    expect(await page.locator('.content-header h1').textContent()).toBe('Tâches');
    expect(await page.locator('.sidebar .nav-item.active').count()).toBe(0);
    expect(await page.locator('.empty h2').textContent()).toBe('Aucun résultat');

    await page.click('.toast-action:has-text("Annuler")');
    expect(await page.locator('.content-header h1').textContent()).toBe('Communication');
    expect(await titles(page)).toEqual([SALON]);
    expect(await page.locator('.nav-item.active .nav-label').textContent()).toBe('Communication');
  });
});

describe('truncation tooltip', () => {
  it('shows the whole of a cut title on hover, and hides on scroll', async () => {
    // A window too narrow for the table beside the panel, which then scrolls sideways.
    const page = await suite.open({ viewport: { width: 1280, height: 800 } });
    const tip = page.locator('.tooltip');
    await row(page, 'Refonte').locator('.cell-title').hover(); // fits: no tooltip
    expect(await tip.count()).toBe(0);
    await row(page, SALON).locator('.cell-title').click(); // the panel narrows the table's title column
    await page.locator('.content-header h1').hover();
    await row(page, SALON).locator('.cell-title').hover();
    expect(await tip.textContent()).toBe(SALON);
    expect(await tip.getAttribute('role')).toBe('tooltip');
    await page.locator('.content-view').evaluate((el) => el.scrollBy(40, 0));
    await expect.poll(() => page.locator('.tooltip:not(.closed)').count()).toBe(0);
  });
});

describe('long lists', () => {
  const many = {
    ...emptyDocument,
    tasks: Array.from({ length: 600 }, (_, i) =>
      makeTask(i.toString(16).toUpperCase().padStart(6, '0'), null, {
        title: `Tâche ${i}`,
        order: i,
        createdAt: '2026-01-01T00:00:00.000Z',
        updatedAt: '2026-01-01T00:00:00.000Z',
      }),
    ),
  };

  it('draws the rows near the visible part while scrolling, with the whole count and drag ordering', async () => {
    const page = await suite.open({ document: many });
    expect(await page.locator('.list-footer').textContent()).toContain('600 tâches');
    expect(await page.locator('.issue-table tbody tr[data-task-id]').count()).toBeLessThan(100);
    await page.locator('.content-view').evaluate((el) => el.scrollTo(0, el.scrollHeight));
    await expect.poll(() => page.locator('.cell-title', { hasText: /^Tâche 599$/ }).isVisible()).toBe(true);
    const box = await row(page, 'Tâche 598').boundingBox();
    expect(box!.height).toBe(41);
    await row(page, 'Tâche 599').dragTo(row(page, 'Tâche 597'), { targetPosition: { x: 200, y: 10 } });
    const last = await page
      .locator('.issue-table tbody .cell-title')
      .evaluateAll((cells) => cells.slice(-3).map((c) => c.textContent));
    expect(last).toEqual(['Tâche 599', 'Tâche 597', 'Tâche 598']);

    // A search narrows the list below the scrolled position: the rows left are drawn where the view now is.
    await page.fill('#global-search', 'tâche 1');
    expect(await page.locator('.list-footer').textContent()).toBe('111 tâches');
    await expect.poll(() => page.locator('.cell-title', { hasText: /^Tâche 199$/ }).isVisible()).toBe(true);
  });
});
