// The sessions journal in the real program: paging, recording a session with a new sub-task, editing
// and deleting a session, the scope filter and the tasks-in-progress picker, checked against data.json.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { busyProjectDocument } from '../fixtures/journal-document';
import { closeAllApps, startApp, type App } from '../harness/webdriver';

let app: App;

beforeAll(async () => {
  app = await startApp({ files: { 'data.json': JSON.stringify(busyProjectDocument(30), null, 2) } });
  await app.waitFor('document.querySelector(".nav-item") !== null');
});
afterAll(closeAllApps);

// Clicks the first element matching `css` whose text holds `text` (also one shown only on hover).
async function clickText(css: string, text = ''): Promise<void> {
  await app.execute(
    `const [css, text] = arguments;
     const found = [...document.querySelectorAll(css)].find((el) => el.textContent.includes(text));
     if (!found) throw new Error('not found: ' + css + ' ' + text);
     found.click();`,
    css,
    text,
  );
}

// Clicks the button titled `title` in the history row named `name` ("Session 1").
async function clickInRow(name: string, title: string): Promise<void> {
  await app.execute(
    `const [name, title] = arguments;
     const row = [...document.querySelectorAll('.commit-row.expanded')].find((r) => r.querySelector('.session-name').textContent === name);
     row.querySelector('[title="' + title + '"]').click();`,
    name,
    title,
  );
}

const count = (css: string) => app.execute<number>('return document.querySelectorAll(arguments[0]).length', css);
const textOf = (css: string) =>
  app.execute<string>('return document.querySelector(arguments[0])?.textContent ?? null', css);

// Polls data.json until `test` holds for the stored document, and gives it.
async function storedWhen(test: (document: any) => boolean): Promise<any> {
  for (let i = 0; i < 100; i++) {
    const document = JSON.parse(await app.readData());
    if (test(document)) return document;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error('data.json never reached the expected state');
}

const task = (document: any, id: string) => document.tasks.find((t: any) => t.id === id);

describe('sessions journal in the program', () => {
  it('pages the journal of all tasks by 30', async () => {
    await clickText('.nav-item', 'Sessions');
    await app.waitFor('document.querySelector(".sessions-page") !== null');
    expect(await count('.commit-row')).toBe(30);
    await clickText('.load-more', 'Afficher plus');
    expect(await count('.commit-row')).toBe(35);
    expect(await count('.load-more')).toBe(0);
  });

  it('records a session with a new sub-task', async () => {
    await clickText('.sessions-toolbar .btn-primary', 'Nouvelle session');
    await app.click('.composer-target [role="combobox"]');
    await clickText('[role="listbox"] [role="option"]', 'Application mobile');
    await app.type('.session-editor textarea', 'Réunion de cadrage');
    await clickText('.add-placeholder', 'Ajouter une sous-session');
    await app.type('.sub-draft input', 'Prototype');
    await app.type('.sub-draft textarea', '- Écran de connexion');
    expect(await textOf('.session-editor-footer .muted')).toBe('2 points · Ctrl+Entrée pour enregistrer');
    await clickText('.session-editor .btn-primary', 'Enregistrer la session');

    const document = await storedWhen((d) => task(d, 'E00001').sessions.length === 1);
    const created = document.tasks.find((t: any) => t.title === 'Prototype');
    expect(created).toMatchObject({ parentId: 'E00001', status: 'inprogress', importance: 3 });
    expect(task(document, 'E00001').sessions[0]).toMatchObject({
      points: ['Réunion de cadrage'],
      subSessions: [{ taskId: created.id, points: ['Écran de connexion'] }],
    });
  });

  it('edits and deletes a session of a history', async () => {
    await clickText('.commit-row', 'Réunion de lancement');
    await app.waitFor('document.querySelector(".history-header") !== null');
    expect(await textOf('h1')).toBe('Historique des sessions');
    // Row actions show on hover only, so they are clicked from the page.
    await clickInRow('Session 1', 'Modifier');
    await app.waitFor('document.querySelector(".commit-row .session-editor") !== null');
    await app.clear('.commit-row .session-editor textarea');
    await app.type('.commit-row .session-editor textarea', 'Budget validé');
    await clickText('.commit-row .session-editor .btn-primary', 'Enregistrer');
    await storedWhen((d) => task(d, 'A00001').sessions[0].points.join() === 'Budget validé');

    await clickInRow('Session 1', 'Supprimer');
    await app.waitFor('document.querySelector(".modal") !== null');
    expect(await textOf('.modal-body p')).toBe(
      'La session du lundi 3 mars 2025 à 09:15 (1 point, sous-sessions comprises) sera supprimée.',
    );
    await clickText('.modal-footer .btn-danger', 'Supprimer');
    await storedWhen((d) => task(d, 'A00001').sessions.length === 3);
    expect(await count('.commit-row')).toBe(3);
  });

  it('narrows the history to one sub-task', async () => {
    await clickText('.scope-filter > button');
    await clickText('.radio-list > button', 'Déploiement');
    expect(await count('.commit-row')).toBe(1);
    expect(await textOf('.scope-filter-label')).toBe('Déploiement');
  });

  it('opens a history from the tasks in progress', async () => {
    await clickText('.back-btn', 'Toutes les sessions');
    await clickText('.sessions-toolbar .menu-anchor > button');
    await app.type('.popover-filter input', 'proto');
    expect(await count('.popover-list > button')).toBe(1);
    await clickText('.popover-list > button', 'Prototype');
    expect(await textOf('.history-title')).toBe('Application mobile');
    expect(await textOf('.scope-filter-label')).toBe('Prototype');
    expect(await count('.commit-row')).toBe(1);
  });
});
