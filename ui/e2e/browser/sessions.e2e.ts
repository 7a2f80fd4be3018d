// The sessions journal in Chromium: recording, editing and deleting sessions, paging, the scope
// filter and the tasks-in-progress picker, against the document the app keeps in browser storage.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storedDocument } from '../harness/browser';
import { useBrowserSuite } from '../harness/browser-suite';
import { fixtureDocument } from './view-fixtures';
import { documentOf, manySessionsDocument, projectDocument, taskRecord } from '../fixtures/journal-document';
import { chooseIn } from './listbox-gestures';

const suite = useBrowserSuite();

async function openJournal(document: unknown): Promise<Page> {
  const errors: string[] = [];
  const page = await suite.open({ document, errors });
  await page.locator('.nav-item', { hasText: 'Sessions' }).click();
  await page.locator('.sessions-page').waitFor();
  (page as Page & { errors?: string[] }).errors = errors;
  return page;
}

// Waits until the stored document satisfies `test`, and gives it.
async function storedWhen(page: Page, test: (document: any) => boolean): Promise<any> {
  for (let i = 0; i < 50; i++) {
    const document = await storedDocument(page);
    if (document && test(document)) return document;
    await page.waitForTimeout(100);
  }
  throw new Error('the stored document never reached the expected state');
}

const task = (document: any, id: string) => document.tasks.find((t: any) => t.id === id);

describe('sessions journal', () => {
  it('records a session with a new sub-task, which is created first and in progress', async () => {
    const page = await openJournal(projectDocument());
    await page.getByRole('button', { name: 'Nouvelle session' }).click();
    const composer = page.locator('.session-editor');
    const target = composer.getByRole('combobox', { name: 'Session pour' });
    await expect(target.textContent()).resolves.toBe(task(projectDocument(), 'A00001').title);
    await chooseIn(page, target, 'Application mobile');
    await composer.getByPlaceholder(/^Un point par ligne/).click();
    await page.keyboard.type('Réunion de cadrage');
    await composer.getByRole('button', { name: 'Ajouter une sous-session' }).click();
    // A task without sub-tasks starts the block on a new sub-task, with the focus in its title.
    await expect(
      composer.locator('.sub-draft').getByRole('combobox', { name: 'Sous-tâche' }).textContent(),
    ).resolves.toBe('＋ Nouvelle sous-tâche…');
    await page.keyboard.type('Prototype');
    await composer.locator('.sub-draft textarea').fill('1. Écran de connexion\n2) Navigation');
    await expect(composer.locator('.session-editor-footer .muted').textContent()).resolves.toBe(
      '3 points · Ctrl+Entrée pour enregistrer',
    );
    await expect.poll(() => composer.getByRole('button', { name: 'Enregistrer la session' }).isEnabled()).toBe(true);
    await page.keyboard.press('Control+Enter');
    await composer.waitFor({ state: 'detached' });

    const document = await storedWhen(page, (d) => task(d, 'E00001').sessions.length === 1);
    const created = document.tasks.find((t: any) => t.title === 'Prototype');
    expect(created).toMatchObject({ parentId: 'E00001', status: 'inprogress', importance: 3 });
    expect(task(document, 'E00001').sessions[0]).toMatchObject({
      points: ['Réunion de cadrage'],
      subSessions: [{ taskId: created.id, points: ['Écran de connexion', 'Navigation'] }],
    });
    const first = page.locator('.commit-row').first();
    await expect(first.locator('.commit-title-text').textContent()).resolves.toBe('Réunion de cadrage');
    await expect(first.locator('.commit-subs').textContent()).resolves.toBe('· 1 sous-session : Prototype');
  });

  it('edits and deletes a session of a history, with the confirmation text and an undo toast', async () => {
    const page = await openJournal(projectDocument());
    await page.locator('.commit-row', { hasText: 'Réunion de lancement' }).click();
    await expect(page.locator('h1').textContent()).resolves.toBe('Historique des sessions');
    await expect(page.locator('.history-stats').textContent()).resolves.toContain('depuis le 3 mars 2025');
    const row = page.locator('.commit-row', { hasText: 'Session 1' });
    await expect(row.evaluate((el) => el.classList.contains('flash'))).resolves.toBe(true);

    await row.hover();
    await row.getByTitle('Modifier').click();
    const general = row.locator('.session-editor textarea').first();
    await expect(general.inputValue()).resolves.toBe('Réunion de lancement\nValidation du budget');
    await general.fill('Réunion de lancement\n- Budget validé');
    await row.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await storedWhen(page, (d) => task(d, 'A00001').sessions[0].points[1] === 'Budget validé');
    await expect(row.locator('.session-points li').nth(1).textContent()).resolves.toBe('Budget validé');

    await row.hover();
    await row.getByTitle('Supprimer').click();
    const dialog = page.getByRole('dialog');
    await expect(dialog.locator('p').textContent()).resolves.toBe(
      'La session du lundi 3 mars 2025 à 09:15 (2 points, sous-sessions comprises) sera supprimée.',
    );
    await dialog.getByRole('button', { name: 'Supprimer' }).click();
    await expect(page.locator('.toast').textContent()).resolves.toContain('Session supprimée');
    await storedWhen(page, (d) => task(d, 'A00001').sessions.length === 3);
    // It was the only session of its day: the day is gone.
    await expect(page.locator('.commit-group-label', { hasText: 'lundi 3 mars 2025' }).count()).resolves.toBe(0);
  });

  it("editing a session keeps the sub-session entries it did not change: another tree's task, a deleted one", async () => {
    const document = projectDocument();
    const holder = (document.tasks as any[]).find((t) => t.id === 'A00001');
    holder.sessions[0].subSessions = [
      { id: 'k1', taskId: 'E00001', points: ['Point sur une autre tâche'] },
      { id: 'k2', taskId: 'GONE00', points: ['Point sur une tâche supprimée'] },
      { id: 'k3', taskId: 'B00001', points: ['Maquette retirée'] },
    ];
    const page = await openJournal(document);
    await page.locator('.commit-row', { hasText: 'Réunion de lancement' }).click();
    const row = page.locator('.commit-row', { hasText: 'Session 1' });
    await row.hover();
    await row.getByTitle('Modifier').click();
    const drafts = row.locator('.sub-draft');
    // Each entry shows under the name the journal gives it, the drop-down on that entry.
    const shown = (i: number) => drafts.nth(i).getByRole('combobox', { name: 'Sous-tâche' }).textContent();
    await expect(shown(0)).resolves.toBe('Application mobile');
    await expect(shown(1)).resolves.toBe('Sous-tâche supprimée');
    await drafts.nth(2).getByTitle('Retirer la sous-session').click();
    await row.locator('.session-editor textarea').first().fill('Réunion de lancement');
    await row.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    const stored = await storedWhen(page, (d) => task(d, 'A00001').sessions[0].points.length === 1);
    expect(
      task(stored, 'A00001').sessions[0].subSessions.map(({ taskId, points }: any) => ({ taskId, points })),
    ).toEqual([
      { taskId: 'E00001', points: ['Point sur une autre tâche'] },
      { taskId: 'GONE00', points: ['Point sur une tâche supprimée'] },
    ]);
  });

  it('records a session in a history on its task, and highlights it', async () => {
    const page = await openJournal(projectDocument());
    await page.locator('.commit-row', { hasText: 'Point hebdomadaire' }).click();
    await page.getByRole('button', { name: 'Nouvelle session' }).click();
    await expect(page.locator('.session-editor .composer-target').count()).resolves.toBe(0);
    // Type only once the composer holds the focus: elsewhere the "c" of the text is the create shortcut.
    await page.waitForFunction(() => document.activeElement?.closest('.session-editor') != null);
    await page.keyboard.type('Recette');
    await page.getByRole('button', { name: 'Enregistrer la session' }).click();
    await expect(page.locator('.commit-row.flash .session-name').textContent()).resolves.toBe('Session 5');
    await expect(page.locator('.history-stats').textContent()).resolves.toMatch(/^5 sessions9 points réalisés/);
    await storedWhen(page, (d) => task(d, 'A00001').sessions.length === 5);
  });

  it('pages the journal by 30', async () => {
    const page = await openJournal(manySessionsDocument(31));
    await expect(page.locator('.commit-row').count()).resolves.toBe(30);
    await page.getByRole('button', { name: 'Afficher plus' }).click();
    await expect(page.locator('.commit-row').count()).resolves.toBe(31);
    await expect(page.getByRole('button', { name: 'Afficher plus' }).count()).resolves.toBe(0);
  });

  it('shows a whole long history as the user scrolls, an old session brought into view first', async () => {
    const page = await openJournal(manySessionsDocument(150));
    await page.getByRole('button', { name: 'Afficher plus' }).click();
    await page.getByRole('button', { name: 'Afficher plus' }).click();
    await page.locator('.commit-row', { hasText: 'Point 80' }).first().click();
    await expect(page.locator('.history-stats').textContent()).resolves.toMatch(/^150 sessions150 points réalisés/);
    const flashed = page.locator('.commit-row.flash');
    await expect(flashed.locator('.session-name').textContent()).resolves.toBe('Session 80');
    await page.waitForFunction(() => {
      const box = document.querySelector('.commit-row.flash')!.getBoundingClientRect();
      return box.top > 0 && box.bottom < innerHeight;
    });
    await expect(page.locator('.commit-row').count()).resolves.toBeLessThan(150);
    for (let i = 0; i < 20 && (await page.locator('.commit-row').count()) < 150; i++) {
      await page.locator('.sessions-page').evaluate((view) => view.scrollTo(0, view.scrollHeight));
      await page.waitForTimeout(100);
    }
    await expect(page.locator('.commit-row').count()).resolves.toBe(150);
    await expect(page.getByRole('button', { name: 'Afficher plus' }).count()).resolves.toBe(0);
  });

  it('narrows a history to the task itself or to one sub-task', async () => {
    const page = await openJournal(projectDocument());
    await page.locator('.commit-row', { hasText: 'Point hebdomadaire' }).click();
    await expect(page.locator('.commit-row').count()).resolves.toBe(4);
    await page.locator('.scope-filter > button').click();
    const entries = page.locator('.radio-list > button');
    await expect(entries.allTextContents()).resolves.toEqual([
      'Toutes les tâches4',
      'Refonte du site (tâche)3',
      'Maquettes1',
      'Déploiement1',
      'Sécurité1',
    ]);
    await entries.filter({ hasText: 'Déploiement' }).click();
    await expect(page.locator('.popover:not(.closed)').count()).resolves.toBe(0);
    await expect(page.locator('.commit-row').count()).resolves.toBe(1);
    await expect(page.locator('.session-block .scope-chip').allTextContents()).resolves.toEqual(['Déploiement']);
    // The head still counts the whole session.
    await expect(page.locator('.commit-head .muted').textContent()).resolves.toBe('3 points · 2 sous-sessions');

    await page.locator('.scope-filter > button').click();
    await entries.filter({ hasText: 'Refonte du site (tâche)' }).click();
    await expect(page.locator('.commit-row').count()).resolves.toBe(3);
    await expect(page.locator('.sub-sessions').count()).resolves.toBe(0);
    await page.locator('.scope-filter > button').click();
    await entries.first().click();
    await expect(page.locator('.scope-filter > button .scope-dot').count()).resolves.toBe(0);
  });

  it('keeps a closed "En cours" menu from lengthening the page around it', async () => {
    // No session yet, and more tasks in progress than the window shows: the open menu reaches below the page.
    const running = Array.from({ length: 30 }, (_, i) => ({
      id: `T${i}`.padEnd(6, '0'),
      title: `Chantier ${i}`,
      status: 'inprogress',
    }));
    const page = await openJournal(fixtureDocument(running as never, [], 'list'));
    await page.setViewportSize({ width: 1024, height: 480 });
    const scrollRange = () => page.locator('.sessions-page').evaluate((view) => view.scrollHeight - view.clientHeight);
    const before = await scrollRange();
    const button = page.locator('.sessions-toolbar .menu-anchor > button');
    await button.click();
    await button.click();
    await expect(page.locator('.popover:not(.closed)').count()).resolves.toBe(0);
    await expect(scrollRange()).resolves.toBe(before);
  });

  it('opens the history of a task in progress from the picker, scoped to a sub-task', async () => {
    const page = await openJournal(projectDocument());
    const button = page.locator('.sessions-toolbar .menu-anchor > button');
    await expect(button.locator('.board-count').textContent()).resolves.toBe('2');
    await button.click();
    await page.locator('.popover-filter input').press('x'); // the filter has the focus
    await expect(page.locator('.popover-empty').textContent()).resolves.toBe('Aucune tâche en cours');
    await expect(button.locator('.board-count').textContent()).resolves.toBe('2');
    // A press on the popover keeps it open; a press on the search box closes it.
    await page.locator('.popover-header').click();
    await page.locator('.sessions-search input').click();
    await expect(page.locator('.popover:not(.closed)').count()).resolves.toBe(0);

    await button.click();
    await expect(page.locator('.popover-filter input').inputValue()).resolves.toBe('x');
    await page.locator('.popover-filter input').fill('dépl');
    const entry = page.locator('.popover-list > button');
    await expect(entry.locator('.popover-item-path').textContent()).resolves.toBe('Refonte du site');
    await expect(entry.locator('.muted').textContent()).resolves.toBe('1 sous-session');
    await entry.click();
    await expect(page.locator('.scope-filter-label').textContent()).resolves.toBe('Déploiement');
    await expect(page.locator('.commit-row').count()).resolves.toBe(1);
    expect((page as Page & { errors?: string[] }).errors).toEqual([]);
  });

  it('lists hundreds of tasks in progress, drawn as the menu is scrolled', async () => {
    const tasks = Array.from({ length: 250 }, (_, i) =>
      taskRecord(`P${String(i).padStart(5, '0')}`, { title: `Chantier ${i}`, status: 'inprogress', order: i }),
    );
    const page = await openJournal(documentOf(tasks));
    const button = page.locator('.sessions-toolbar .menu-anchor > button');
    await expect(button.locator('.board-count').textContent()).resolves.toBe('250');
    await button.click();
    const entries = page.locator('.popover-list > button');
    await expect(entries.count()).resolves.toBeLessThan(250);
    for (let i = 0; i < 20 && (await entries.count()) < 250; i++) {
      await page.locator('.popover-list').evaluate((list) => list.scrollTo(0, list.scrollHeight));
      await page.waitForTimeout(100);
    }
    await expect(entries.count()).resolves.toBe(250);
    await expect(entries.last().locator('.popover-item-title').textContent()).resolves.toBe('Chantier 249');
  });
});
