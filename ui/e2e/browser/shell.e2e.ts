// The application frame on the example data of a first start: sections, views, search, group
// filter, pickers in place, drag ordering, undo and redo.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storedDocument } from '../harness/browser';
import { useBrowserSuite } from '../harness/browser-suite';
import { chooseIn } from './listbox-gestures';
import { makeTask } from '../../core/test-fixtures';

const suite = useBrowserSuite();

const SITE = 'Refonte du site web vitrine';
const SALON = 'Organisation du salon professionnel';
const DOC = 'Rédaction de la documentation produit';

const titles = (page: Page) => page.locator('.issue-table tbody .cell-title').allTextContents();
const heading = (page: Page) => page.locator('.content-header h1').textContent();
const footer = (page: Page) => page.locator('.list-footer').textContent();
const row = (page: Page, title: string) =>
  page.locator('.issue-table tbody tr', { has: page.locator('.cell-title', { hasText: title }) });
const navCount = (page: Page, label: string) =>
  page
    .locator('.sidebar .nav-item', { has: page.locator('.nav-label', { hasText: label }) })
    .locator('.nav-count')
    .textContent();
const storedTask = async (page: Page, title: string) =>
  (await storedDocument(page)).tasks.find((t: any) => t.title === title);

// Waits until the last save has reached browser storage.
async function saved(page: Page, check: (doc: any) => boolean) {
  await expect.poll(async () => check(await storedDocument(page)), { timeout: 5000 }).toBe(true);
}

describe('first start', () => {
  it('shows the example projects in the list with the sidebar counts', async () => {
    const errors: string[] = [];
    const page = await suite.open({ errors });
    expect(await page.locator('.breadcrumbs').textContent()).toBe('Projets / Mes tâches');
    expect(await heading(page)).toBe('Tâches');
    expect(await page.locator('.view-tab').allTextContents()).toEqual([
      ' Liste',
      ' Tableau',
      ' Groupes',
      ' Chronologie',
    ]);
    expect(await page.locator('.view-tab.active').getAttribute('aria-selected')).toBe('true');
    expect(await titles(page)).toEqual([SITE, SALON, DOC]);
    expect(await footer(page)).toBe('3 tâches · Ordre manuel : glissez les lignes pour réorganiser');
    expect([
      await navCount(page, 'Tâches'),
      await navCount(page, 'Archives'),
      await navCount(page, 'Sessions'),
    ]).toEqual(['3', '0', '9']);
    expect(await page.locator('.group-item .nav-label').allTextContents()).toEqual([
      'Site web',
      'Communication',
      'Produit',
    ]);
    expect(await page.locator('html').getAttribute('data-theme')).toBe('light');
    expect(errors, errors.join('\n')).toEqual([]);
  });
});

describe('sections and views', () => {
  it('switches sections, keeps the archives on the list, and stores the chosen view', async () => {
    const page = await suite.open();
    await page.click('.nav-item:has-text("Archives")');
    expect(await heading(page)).toBe('Archives');
    expect(await page.locator('.breadcrumbs').textContent()).toBe('Projets / Mes tâches / Archives');
    expect(await page.locator('.view-tabs').count()).toBe(0);
    expect(await page.locator('.empty h2').textContent()).toBe('Aucune tâche archivée');
    expect(await page.locator('.nav-item.active .nav-label').textContent()).toBe('Archives');

    await page.click('.nav-item:has-text("Sessions")');
    expect(await page.locator('.issue-table').count()).toBe(0);
    expect(await page.locator('.nav-item.active .nav-label').textContent()).toBe('Sessions');

    await page.click('.nav-item:has-text("Tâches")');
    await page.click('.view-tab:has-text("Tableau")');
    expect(await page.locator('.view-tab.active').textContent()).toContain('Tableau');
    expect(await page.locator('.issue-table').count()).toBe(0);
    await saved(page, (doc) => doc.settings.lastView === 'board');

    await page.click('.nav-item:has-text("Archives")');
    expect(await page.locator('.empty h2').textContent()).toBe('Aucune tâche archivée'); // still the list's empty state
    await page.click('.nav-item:has-text("Tâches")');
    await page.click('.view-tab:has-text("Liste")');
    expect(await titles(page)).toEqual([SITE, SALON, DOC]);
  });

  it('switches the theme and keeps it', async () => {
    const page = await suite.open();
    await page.click('button[title="Passer en mode nuit"]');
    expect(await page.locator('html').getAttribute('data-theme')).toBe('dark');
    expect(await page.locator('button[title="Passer en mode jour"]').count()).toBe(1);
    await saved(page, (doc) => doc.settings.theme === 'dark');
    await page.reload();
    await page.waitForSelector('.issue-table');
    expect(await page.locator('html').getAttribute('data-theme')).toBe('dark');
  });
});

describe('search and group filter', () => {
  it('filters flat on every key stroke and clears on Escape', async () => {
    const page = await suite.open();
    await page.keyboard.press('/');
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('global-search');
    await page.keyboard.type('stand');
    // The salon's description mentions it too; flat rows are still in manual order (the sub-task is first of its siblings).
    expect(await titles(page)).toEqual(['Réservation du stand', SALON]);
    expect(await page.locator('.parent-key').allTextContents()).toEqual([`${SALON} /`]);
    expect(await page.locator('.tree-toggle, .grip').count()).toBe(0);
    expect(await footer(page)).toBe('2 tâches');
    await page.fill('#global-search', 'kakémono');
    expect(await footer(page)).toBe('1 tâche');

    await page.fill('#global-search', 'zzz');
    expect(await page.locator('.empty h2').textContent()).toBe('Aucun résultat');
    expect(await page.locator('.empty p').textContent()).toBe('Aucune tâche ne correspond aux filtres.');

    await page.fill('#global-search', '   ');
    expect(await titles(page)).toEqual([SITE, SALON, DOC]);

    await page.fill('#global-search', 'salon');
    await page.press('#global-search', 'Escape');
    expect(await page.inputValue('#global-search')).toBe('');
    expect(await page.evaluate(() => document.activeElement?.id)).not.toBe('global-search');
    expect(await titles(page)).toEqual([SITE, SALON, DOC]);
  });

  it('filters by a group from the sidebar and clears it on a second click', async () => {
    const page = await suite.open();
    await page.click('.group-item:has-text("Communication")');
    expect(await heading(page)).toBe('Communication');
    expect(await titles(page)).toEqual([SALON]);
    expect(await page.locator('.nav-item.active .nav-label').textContent()).toBe('Communication');
    await page.click('.group-item:has-text("Communication")');
    expect(await heading(page)).toBe('Tâches');
    expect(await page.locator('.nav-item.active .nav-label').textContent()).toBe('Tâches');

    await page.click('.nav-item:has-text("Archives")');
    await page.click('.group-item:has-text("Produit")');
    expect(await heading(page)).toBe('Produit');
    expect(await titles(page)).toEqual([DOC]);
  });
});

describe('list rows', () => {
  it('expands sub-tasks and sorts each level on its own', async () => {
    const page = await suite.open();
    await row(page, SALON).locator('button[title="Déplier les sous-tâches"]').click();
    expect(await titles(page)).toEqual([
      SITE,
      SALON,
      'Réservation du stand',
      'Supports de communication',
      'Logistique et transport du matériel',
      DOC,
    ]);
    await page.click('th:has-text("Titre")');
    expect(await page.locator('th .sort-arrow').textContent()).toBe('↑');
    // Code-unit order: "refonte" before "rédaction" since é comes after every plain letter.
    expect(await titles(page)).toEqual([
      SALON,
      'Logistique et transport du matériel',
      'Réservation du stand',
      'Supports de communication',
      SITE,
      DOC,
    ]);
    expect(await footer(page)).toBe("3 tâchesRevenir à l'ordre manuel");
    expect(await page.locator('.grip').count()).toBe(0);
    await page.click('th:has-text("Titre")');
    expect(await page.locator('th .sort-arrow').textContent()).toBe('↓');
    await page.click("text=Revenir à l'ordre manuel");
    expect(await page.locator('th .sort-arrow').count()).toBe(0);
    expect(await titles(page)).toEqual([
      SITE,
      SALON,
      'Réservation du stand',
      'Supports de communication',
      'Logistique et transport du matériel',
      DOC,
    ]);
  });

  it('keeps a sorted order through a status change, its undo, and a search narrowed and widened', async () => {
    // Two tasks to do tie on the status: the older comes first.
    const tasks = [
      ['Alpha', 'todo'],
      ['Bravo', 'inprogress'],
      ['Charlie', 'todo'],
      ['Delta', 'done'],
    ].map(([title, status], i) => ({
      ...makeTask(`T${i}`, null, { title, order: 3 - i, createdAt: `2026-01-0${i + 1}T00:00:00.000Z` }),
      status,
    }));
    const document = {
      version: 1,
      tasks,
      groups: [],
      settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false },
    };
    const page = await suite.open({ document });
    await page.click('th:has-text("Statut")');
    expect(await titles(page)).toEqual(['Alpha', 'Charlie', 'Bravo', 'Delta']);
    await chooseIn(page, row(page, 'Charlie').getByRole('combobox', { name: 'Statut' }), 'Terminé');
    expect(await titles(page)).toEqual(['Alpha', 'Bravo', 'Charlie', 'Delta']);
    await page.keyboard.press('Control+z');
    await expect.poll(() => titles(page)).toEqual(['Alpha', 'Charlie', 'Bravo', 'Delta']);

    const search = async (text: string, want: string[], count: string) => {
      await page.fill('#global-search', text);
      await expect.poll(() => titles(page)).toEqual(want);
      expect(await footer(page)).toBe(`${count}Revenir à l'ordre manuel`);
    };
    await search('a', ['Alpha', 'Charlie', 'Bravo', 'Delta'], '4 tâches');
    await search('ha', ['Alpha', 'Charlie'], '2 tâches');
    await search('har', ['Charlie'], '1 tâche');
    await search('h', ['Alpha', 'Charlie'], '2 tâches');
    await search('', ['Alpha', 'Charlie', 'Bravo', 'Delta'], '4 tâches');
  });

  it('changes status and importance from the pickers without selecting the row', async () => {
    const page = await suite.open();
    const salon = row(page, SALON);
    await chooseIn(page, salon.getByRole('combobox', { name: 'Statut' }), 'Terminé');
    expect(await salon.locator('.lozenge').textContent()).toBe('Terminé');
    expect(await salon.locator('.cell-title').getAttribute('class')).toBe('cell-title done');
    await chooseIn(page, salon.getByRole('combobox', { name: 'Importance' }), '1 — Minime');
    expect(await salon.locator('.imp').textContent()).toBe('1');
    expect(await salon.locator('.imp').getAttribute('title')).toBe('Importance : Minime');
    expect(await page.locator('tr.selected').count()).toBe(0);
    await saved(page, (doc) =>
      doc.tasks.some((t: any) => t.title === SALON && t.status === 'done' && t.importance === 1),
    );

    await salon.locator('.cell-title').click();
    expect(await salon.getAttribute('class')).toContain('selected');
  });

  it('changes a status from the keyboard alone, in a list drawn in the theme', async () => {
    const page = await suite.open();
    const salon = row(page, SALON);
    const picker = salon.getByRole('combobox', { name: 'Statut' });
    await picker.focus();
    await page.keyboard.press('Enter');
    const list = page.getByRole('listbox', { name: 'Statut' });
    expect(await list.getByRole('option').allTextContents()).toEqual(['À faire', 'En cours', 'Terminé']);
    expect(await list.evaluate((e) => getComputedStyle(e.parentElement!).backgroundColor)).toBe('rgb(255, 255, 255)');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Escape'); // closes without a change, and the panel stays shut
    expect(await list.count()).toBe(0);
    expect(await salon.locator('.lozenge').textContent()).toBe('En cours');
    await page.keyboard.press('Alt+ArrowDown');
    await page.keyboard.press('t'); // "Terminé"
    await page.keyboard.press('Enter');
    expect(await salon.locator('.lozenge').textContent()).toBe('Terminé');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Statut');
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
    await page.keyboard.press(' ');
    expect(await list.evaluate((e) => getComputedStyle(e.parentElement!).backgroundColor)).toBe('rgb(34, 39, 43)');
    expect(await page.locator('tr.selected').count()).toBe(0);
  });

  it('drops a row before or after another by the half it lands on', async () => {
    const page = await suite.open();
    const box = await row(page, DOC).boundingBox();
    await row(page, SITE).dragTo(row(page, DOC), { targetPosition: { x: 200, y: box!.height * 0.75 } });
    expect(await titles(page)).toEqual([SALON, DOC, SITE]);
    await row(page, SITE).dragTo(row(page, SALON), { targetPosition: { x: 200, y: box!.height * 0.25 } });
    expect(await titles(page)).toEqual([SITE, SALON, DOC]);
    await saved(
      page,
      (doc) =>
        doc.tasks
          .filter((t: any) => t.parentId === null)
          .map((t: any) => t.order)
          .join() === '0,1,2',
    );
    expect(await page.locator('.drop-before, .drop-after').count()).toBe(0);
  });

  it('refuses to drop a sub-task on a row of another parent', async () => {
    const page = await suite.open();
    await row(page, SALON).locator('button[title="Déplier les sous-tâches"]').click();
    const before = await storedTask(page, 'Réservation du stand');
    await row(page, 'Réservation du stand').dragTo(row(page, DOC));
    expect(await page.locator('.toast.error > span').textContent()).toBe(
      'Pour changer une tâche de parent, utilisez le champ « Tâche parente » du panneau de droite.',
    );
    expect(await storedTask(page, 'Réservation du stand')).toEqual(before);
  });
});

describe('undo and redo', () => {
  it('from the keyboard and from the toast', async () => {
    const page = await suite.open();
    const salon = row(page, SALON);
    await chooseIn(page, salon.getByRole('combobox', { name: 'Statut' }), 'À faire');
    await page.locator('body').click({ position: { x: 700, y: 700 } }); // leave the drop-down: keys in a field are its own
    await page.keyboard.press('Control+z');
    expect(await salon.locator('.lozenge').textContent()).toBe('En cours');
    expect(await page.locator('.toast span').textContent()).toBe('Action annulée');

    await page.click('.toast-action:has-text("Rétablir")');
    expect(await salon.locator('.lozenge').textContent()).toBe('À faire');
    expect(await page.locator('.toast').count()).toBe(0);

    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+Shift+Z');
    expect(await salon.locator('.lozenge').textContent()).toBe('À faire');
    expect(await page.locator('.toast span').textContent()).toBe('Action rétablie');
    expect(await page.locator('.toast-action').count()).toBe(0);

    await page.keyboard.press('Control+y'); // nothing left to redo: the toast stays as it was
    expect(await page.locator('.toast span').textContent()).toBe('Action rétablie');
    await saved(page, (doc) => doc.tasks.some((t: any) => t.title === SALON && t.status === 'todo'));
  });

  it('leaves the keys to the field being typed in', async () => {
    const page = await suite.open();
    await chooseIn(page, row(page, SALON).getByRole('combobox', { name: 'Statut' }), 'Terminé');
    await page.click('#global-search');
    await page.keyboard.type('salon');
    await page.keyboard.press('Control+z'); // the field's own undo
    await page.keyboard.type('c');
    expect(await page.inputValue('#global-search')).toMatch(/c$/);
    expect(await page.locator('.toast').count()).toBe(0);
    expect(await page.locator('.modal').count()).toBe(0);
    await saved(page, (doc) => doc.tasks.some((t: any) => t.title === SALON && t.status === 'done'));
  });
});
