// The details panel and the task form in the built UI, used as a person would, in browser mode.
import type { Page } from 'playwright-core';
import { afterEach, describe, expect, it } from 'vitest';
import { storedDocument } from '../harness/browser';
import { useBrowserSuite } from '../harness/browser-suite';
import { detailsDocument, IDS } from './details-fixture';
import { chooseIn, offeredIn } from './listbox-gestures';

// Generous, since several suites share a small machine; a passing check returns at once.
const poll = <T>(read: () => Promise<T> | T) => expect.poll(read, { timeout: 10_000 });

const suite = useBrowserSuite();

let errors: string[] = [];
afterEach(() => {
  // No script error or console error along the way (the page has no icon file: its 404 is not one).
  expect(errors.filter((e) => !e.startsWith('Failed to load resource'))).toEqual([]);
});

async function open(): Promise<Page> {
  errors = [];
  return suite.open({ document: detailsDocument(), errors });
}

const panel = (page: Page) => page.locator('aside.details');
const row = (page: Page, id: string) => page.locator(`tr[data-task-id="${id}"]`);
const stored = async (page: Page, id: string) =>
  (await storedDocument(page)).tasks.find((t: { id: string }) => t.id === id);

// Selects a task from the list, unfolding the rows above it first.
async function select(page: Page, ...path: string[]) {
  for (const id of path.slice(0, -1)) {
    const toggle = row(page, id).locator('button[title="Déplier les sous-tâches"]');
    if (await toggle.count()) await toggle.click();
  }
  await row(page, path[path.length - 1])
    .locator('.cell-title')
    .click();
  await poll(() => panel(page).locator('.details-meta .details-id').textContent()).toBe(path[path.length - 1]);
}

describe('details panel', () => {
  it('saves an edited title on Enter and a description when the field is left', async () => {
    const page = await open();
    await select(page, IDS.alpha);
    const title = panel(page).locator('textarea.details-title');
    await title.fill('Projet Alpha révisé');
    await title.press('Enter');
    await poll(() => stored(page, IDS.alpha).then((t) => t.title)).toBe('Projet Alpha révisé');
    expect(await row(page, IDS.alpha).locator('.cell-title').textContent()).toBe('Projet Alpha révisé');

    const description = panel(page).locator('textarea.details-description');
    await description.fill('Première ligne\nDeuxième ligne');
    expect((await stored(page, IDS.alpha)).description).toBe(''); // nothing while typing
    await panel(page).locator('.details-box-title').click();
    await poll(() => stored(page, IDS.alpha).then((t) => t.description)).toBe('Première ligne\nDeuxième ligne');

    await title.fill('   ');
    await title.press('Enter');
    expect(await title.inputValue()).toBe('Projet Alpha révisé');
    await page.close();
  });

  it('refuses an end date before the start date and accepts equal dates', async () => {
    const page = await open();
    await select(page, IDS.alpha);
    const [start, end] = [
      panel(page).getByRole('textbox', { name: 'Date de début' }),
      panel(page).getByRole('textbox', { name: 'Date de fin' }),
    ];
    await start.fill('10/03/2026');
    await end.fill('09/03/2026');
    await poll(() => panel(page).locator('.box-error').textContent()).toBe(
      'La date de fin doit être postérieure à la date de début.',
    );
    expect(await end.inputValue()).toBe('09/03/2026'); // kept as typed beside its message
    const alpha = await stored(page, IDS.alpha);
    expect([alpha.startDate, alpha.endDate]).toEqual(['2026-03-10', null]);
    await end.fill('10/03/2026');
    await poll(() => panel(page).locator('.box-error').count()).toBe(0);
    await poll(() => stored(page, IDS.alpha).then((t) => t.endDate)).toBe('2026-03-10');

    // Typed key by key, the date is saved once complete; nothing on the way is refused.
    await end.click();
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('15/04/2026');
    await poll(() => stored(page, IDS.alpha).then((t) => t.endDate)).toBe('2026-04-15');
    expect(await panel(page).locator('.box-error').count()).toBe(0);
    await page.close();
  });

  it('browses the calendar without touching the task and sets the day chosen in it', async () => {
    const page = await open();
    await select(page, IDS.alpha);
    await panel(page).getByRole('textbox', { name: 'Date de début' }).fill('31/01/2026');
    await panel(page).getByRole('button', { name: 'Date de fin : choisir dans le calendrier' }).click();
    const calendar = page.getByRole('dialog', { name: 'Calendrier : Date de fin' });
    const shown = await calendar.locator('.calendar-title').textContent();
    await calendar.getByRole('button', { name: 'Mois suivant' }).click();
    await calendar.getByRole('button', { name: 'Année suivante' }).click();
    expect(await calendar.locator('.calendar-title').textContent()).not.toBe(shown);
    await page.keyboard.press('Escape');
    expect(await calendar.count()).toBe(0);
    expect(await panel(page).count()).toBe(1); // Escape closed the calendar, not the panel
    expect((await stored(page, IDS.alpha)).endDate).toBeNull();

    await panel(page).getByRole('button', { name: 'Date de fin : choisir dans le calendrier' }).click();
    await page.keyboard.press('PageDown'); // browsing from the keyboard: still no change
    await page.keyboard.press('ArrowRight');
    expect((await stored(page, IDS.alpha)).endDate).toBeNull();
    await page.keyboard.press('Enter');
    await poll(() => stored(page, IDS.alpha).then((t) => t.endDate)).not.toBeNull();
    const chosen = (await stored(page, IDS.alpha)).endDate as string;
    expect(await panel(page).getByRole('textbox', { name: 'Date de fin' }).inputValue()).toBe(
      chosen.split('-').reverse().join('/'),
    );
    expect(chosen > '2026-01-31').toBe(true);
    await page.close();
  });

  it('moves a sub-task under another tree: breadcrumb, actions and sessions follow', async () => {
    const page = await open();
    await select(page, IDS.alpha, IDS.mockup);
    const link = panel(page).locator('.sessions-link');
    await poll(() => link.textContent()).toContain('1 sous-session');
    await poll(() => link.textContent()).toContain("Voir l'historique");

    const parent = panel(page).locator(
      '[role="combobox"][title="Déplacer la tâche (son dossier et ses sessions suivent)"]',
    );
    const labels = await offeredIn(page, parent);
    expect(labels).toEqual(['Aucune (tâche principale)', 'Projet Alpha', 'Projet Beta']); // not itself, not its child
    await chooseIn(page, parent, 'Projet Beta');

    await poll(() => panel(page).locator('.crumb-title').allTextContents()).toEqual(['Projet Beta']);
    await poll(() => page.locator('.toast').textContent()).toContain('Tâche déplacée');
    await poll(() => link.textContent()).toContain('1 sous-session');
    const doc = await storedDocument(page);
    const byId = new Map(doc.tasks.map((t: { id: string }) => [t.id, t]));
    const beta = byId.get(IDS.beta) as { sessions: { subSessions: { taskId: string }[] }[] };
    expect(beta.sessions.flatMap((s) => s.subSessions.map((x) => x.taskId))).toEqual([IDS.mockup]);
    const alpha = byId.get(IDS.alpha) as { sessions: { points: string[]; subSessions: unknown[] }[] };
    expect(alpha.sessions).toHaveLength(1);
    expect(alpha.sessions[0].subSessions).toEqual([]);

    await parent.click(); // from the keyboard this time: filter, then Enter
    await page.keyboard.type('aucune');
    await page.keyboard.press('Enter');
    await poll(() => page.locator('.toast').textContent()).toContain('Sous-tâche transformée en tâche principale');
    await poll(() => panel(page).locator('.crumb.current').textContent()).toMatch(/Tâche$/);
    await panel(page).getByTitle('Archiver (avec 1 sous-tâche(s))').waitFor();
    await page.close();
  });

  it('archives with the descendant count, restores from the archives and deletes for good', async () => {
    const page = await open();
    await select(page, IDS.alpha);
    await panel(page).getByTitle('Archiver (avec 2 sous-tâche(s))').click();
    await poll(() => panel(page).count()).toBe(0);
    await poll(() => page.locator('.toast').textContent()).toContain('Tâche archivée');
    await poll(async () => (await stored(page, IDS.detail)).archived).toBe(true);

    await page.locator('.nav-item', { hasText: 'Archives' }).click();
    await select(page, IDS.alpha);
    await poll(() => panel(page).locator('.details-meta').textContent()).toContain('Tâche archivée');
    await poll(() => panel(page).getByRole('combobox', { name: 'Tâche parente' }).isDisabled()).toBe(true);
    await panel(page).getByTitle('Restaurer').click();
    await poll(() => page.locator('.toast').textContent()).toContain('Tâche restaurée');
    await poll(() => panel(page).locator('.details-meta').textContent()).not.toContain('Tâche archivée');
    await poll(async () => (await stored(page, IDS.mockup)).archived).toBe(false);

    await panel(page).getByTitle('Archiver (avec 2 sous-tâche(s))').click();
    await select(page, IDS.alpha);
    await panel(page).getByTitle('Supprimer définitivement').click();
    const dialog = page.getByRole('dialog');
    await poll(() => dialog.locator('h2').textContent()).toBe('Supprimer « Projet Alpha » ?');
    await poll(() => dialog.locator('.modal-body').textContent()).toBe(
      "La tâche et ses 2 sous-tâche(s) seront définitivement supprimées de l'application. Les dossiers et leurs fichiers sont conservés sur le disque.",
    );
    await dialog.getByRole('button', { name: 'Supprimer' }).click();
    await poll(() => panel(page).count()).toBe(0);
    await poll(async () => (await storedDocument(page)).tasks.map((t: { id: string }) => t.id)).toEqual([IDS.beta]);
    await page.close();
  });

  it('deletes a sub-task after confirmation and stays on its parent', async () => {
    const page = await open();
    await select(page, IDS.alpha, IDS.mockup, IDS.detail);
    await panel(page).getByTitle('Supprimer la sous-tâche').click();
    await poll(() => page.getByRole('dialog').locator('.modal-body').textContent()).toMatch(/^La sous-tâche seront/);
    await page.getByRole('dialog').getByRole('button', { name: 'Annuler' }).click();
    await poll(() => page.getByRole('dialog').count()).toBe(0);
    await panel(page).getByTitle('Supprimer la sous-tâche').click();
    await page.getByRole('dialog').getByRole('button', { name: 'Supprimer' }).click();
    await poll(() => panel(page).locator('.details-id').textContent()).toBe(IDS.mockup);
    await panel(page).locator('.add-placeholder').waitFor();
    await page.close();
  });

  it('creates sub-tasks from the quick add and reorders them by dragging', async () => {
    const page = await open();
    await select(page, IDS.beta);
    await panel(page).locator('.add-placeholder').click();
    const field = panel(page).getByPlaceholder('Titre de la sous-tâche (Entrée pour créer, Échap pour fermer)');
    for (const title of ['Un', 'Deux', 'Trois']) {
      await field.fill(title);
      await field.press('Enter');
    }
    const titles = panel(page).locator('.subtask-title');
    await poll(() => titles.allTextContents()).toEqual(['Un', 'Deux', 'Trois']);
    await poll(() => panel(page).locator('.panel-section-header .muted').textContent()).toBe('0 % terminé');
    await field.press('Escape');
    await poll(() => panel(page).locator('.quick-add').count()).toBe(0);
    await panel(page).waitFor();

    const rows = panel(page).locator('.subtask-row');
    const box = (await rows.nth(2).boundingBox())!;
    await rows.nth(0).dragTo(rows.nth(2), { targetPosition: { x: 40, y: box.height - 6 } });
    await poll(() => titles.allTextContents()).toEqual(['Deux', 'Trois', 'Un']);

    await chooseIn(page, rows.nth(0).getByRole('combobox', { name: 'Statut' }), 'Terminé');
    await poll(() => panel(page).locator('.panel-section-header .muted').textContent()).toBe('33 % terminé');
    await poll(() => panel(page).locator('.details-id').textContent()).toBe(IDS.beta); // the picker did not select the row
    await rows.nth(1).locator('.subtask-title').click();
    await poll(() => panel(page).locator('.crumb-title').allTextContents()).toEqual(['Projet Beta']);
    await page.close();
  });

  it('reads the session counts of a top-level task and opens its history', async () => {
    const page = await open();
    await select(page, IDS.beta);
    await poll(() => panel(page).locator('.sessions-link').textContent()).toMatch(
      /^Aucune session de travail\s*Créer une session$/,
    );
    await select(page, IDS.alpha);
    await poll(() => panel(page).locator('.sessions-link').textContent()).toMatch(
      /^1 session de travail\s*Voir l'historique$/,
    );
    await panel(page).locator('.sessions-link').click();
    await panel(page).waitFor(); // the panel stays beside the journal
    await page.close();
  });
});

describe('task form', () => {
  it('creates a task with its pending sub-tasks in order and opens it', async () => {
    const page = await open();
    await page.getByTitle('Créer une tâche (C)').click();
    const dialog = page.getByRole('dialog', { name: 'Créer une tâche' });
    const create = dialog.getByRole('button', { name: 'Créer', exact: true });
    await poll(() => create.isDisabled()).toBe(true);
    await dialog.getByPlaceholder('Que faut-il faire ?').fill('  Préparer le salon  ');
    const entry = dialog.getByPlaceholder("Ajouter une sous-tâche (Entrée pour l'ajouter à la liste)");
    for (const title of ['Stand', 'Affiches']) {
      await entry.fill(title);
      await entry.press('Enter');
    }
    const pending = () => dialog.locator('.pending-subtasks li').allTextContents();
    await poll(() => pending().then((items) => items.map((t) => t.trim()))).toEqual(['Stand', 'Affiches']);
    // The group from the keyboard: the list opens, Escape closes it and leaves the dialog open.
    await dialog.getByRole('combobox', { name: 'Groupe' }).focus();
    await page.keyboard.press('Alt+ArrowDown');
    await page.keyboard.press('Escape');
    expect(await page.getByRole('listbox').count()).toBe(0);
    expect(await dialog.count()).toBe(1);
    await page.keyboard.press('Enter');
    await page.keyboard.type('com');
    await page.keyboard.press('Enter');
    expect(await dialog.getByRole('combobox', { name: 'Groupe' }).textContent()).toBe('Communication');
    const [start, end] = [
      dialog.getByRole('textbox', { name: 'Date de début' }),
      dialog.getByRole('textbox', { name: 'Date de fin' }),
    ];
    await start.fill('10/06/2026');
    await end.fill('09/06/2026');
    await poll(() => dialog.locator('.error-text').textContent()).toBe(
      'La date de fin doit être postérieure à la date de début.',
    );
    await poll(() => create.isDisabled()).toBe(true);
    await end.fill('12/06/2026');
    await entry.fill('Badges'); // typed, not yet added
    await create.click();

    await poll(() => dialog.count()).toBe(0);
    await poll(() => panel(page).locator('textarea.details-title').inputValue()).toBe('Préparer le salon');
    await poll(() => panel(page).locator('.subtask-title').allTextContents()).toEqual(['Stand', 'Affiches', 'Badges']);
    const doc = await storedDocument(page);
    const task = doc.tasks.find((t: { title: string }) => t.title === 'Préparer le salon');
    expect(task).toMatchObject({ parentId: null, groupId: 'g-com', startDate: '2026-06-10', endDate: '2026-06-12' });
    const subs = doc.tasks.filter((t: { parentId: string }) => t.parentId === task.id);
    expect(subs.map((t: { title: string; groupId: string; order: number }) => [t.title, t.groupId, t.order])).toEqual([
      ['Stand', 'g-com', 0],
      ['Affiches', 'g-com', 1],
      ['Badges', 'g-com', 2],
    ]);
    await page.close();
  });

  it('submits with Enter in the title, but Enter in the sub-task entry only adds to the list', async () => {
    const page = await open();
    await page.keyboard.press('c');
    const dialog = page.getByRole('dialog', { name: 'Créer une tâche' });
    const entry = dialog.getByPlaceholder("Ajouter une sous-tâche (Entrée pour l'ajouter à la liste)");
    await entry.fill('Étape');
    await entry.press('Enter');
    await poll(() => dialog.count()).toBe(1);
    const title = dialog.getByPlaceholder('Que faut-il faire ?');
    await title.press('Enter'); // no title yet: nothing happens
    await poll(() => dialog.count()).toBe(1);
    await title.fill('Rapide');
    await title.press('Enter');
    await poll(() => dialog.count()).toBe(0);
    await poll(() => panel(page).locator('.subtask-title').allTextContents()).toEqual(['Étape']);
    await page.close();
  });

  it('closes with Escape without creating anything, once dropping the typed title is confirmed', async () => {
    const page = await open();
    await page.keyboard.press('c');
    const dialog = page.getByRole('dialog', { name: 'Créer une tâche' });
    await dialog.getByPlaceholder('Que faut-il faire ?').fill('Brouillon');
    await page.keyboard.press('Escape');
    await page
      .getByRole('dialog', { name: 'Abandonner la nouvelle tâche ?' })
      .getByRole('button', { name: 'Abandonner' })
      .click();
    await poll(() => dialog.count()).toBe(0);
    expect((await storedDocument(page)).tasks).toHaveLength(4);
    await page.close();
  });
});
