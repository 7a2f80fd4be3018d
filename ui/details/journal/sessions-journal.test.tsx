// @vitest-environment jsdom
// Tests of the journal: entries, history, search and editing.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/preact';
import { chooseOption, chosenOption } from '../../widgets/listbox-testing';
import { useState } from 'preact/hooks';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { actions } from '../../core/actions';
import { defaultSettings, type Task, type VelmoraDocument } from '../../core/document/document';
import { getDocument, startStore } from '../../core/changes/store';
import { SessionsJournal } from './sessions-journal';
import { makeSession, makeTask } from '../../core/test-fixtures';

function documentOf(tasks: Task[]): VelmoraDocument {
  return {
    version: 1,
    tasks,
    groups: [],
    settings: { ...defaultSettings, examplesSeeded: true },
  };
}

// The journal as the application root holds it: `historyId` in state, opened tasks recorded.
function Journal({ initial = null, opened = [] as string[] }: { initial?: string | null; opened?: string[] }) {
  const [historyId, setHistoryId] = useState<string | null>(initial);
  return <SessionsJournal historyId={historyId} onHistory={setHistoryId} onOpenTask={(id) => opened.push(id)} />;
}

const rows = () => document.querySelectorAll('.commit-row');
const at = (day: number, hour = 10) => new Date(2025, 2, day, hour, 0).toISOString();

beforeEach(() => {
  Element.prototype.scrollIntoView = () => {};
});
afterEach(cleanup);

describe('journal of all tasks', () => {
  it('pages by 30 and shows the rest with "Afficher plus"', () => {
    const sessions = Array.from({ length: 31 }, (_, i) =>
      makeSession(`s${i}`, at(1 + (i % 28), i % 24), [`point ${i}`]),
    );
    startStore(documentOf([makeTask('A', null, { sessions })]));
    render(<Journal />);
    expect(rows()).toHaveLength(30);
    fireEvent.click(screen.getByText('Afficher plus'));
    expect(rows()).toHaveLength(31);
    expect(screen.queryByText('Afficher plus')).toBeNull();
  });

  it('shows the headline, the more badge, the counts and the sub-tasks that still exist', () => {
    const root = makeTask('A', null, { title: 'Site web' });
    root.sessions = [
      makeSession(
        's2',
        at(3),
        [],
        [
          ['B', ['Écran', 'Menu']],
          ['GONE', ['x']],
        ],
      ),
    ];
    startStore(documentOf([root, makeTask('B', 'A', { title: 'Maquettes' })]));
    render(<Journal />);
    const row = rows()[0] as HTMLElement;
    expect(row.querySelector('.commit-title-text')!.textContent).toBe('Écran');
    expect(row.querySelector('.more-badge')!.textContent).toBe('+2');
    expect(row.querySelector('.commit-meta')!.textContent).toContain('Site web· 3 points');
    expect(row.querySelector('.commit-subs')!.textContent).toBe('· 2 sous-sessions : Maquettes');
    expect(screen.getByText(/^Sessions du /).textContent).toBe('Sessions du lundi 3 mars 2025');
  });

  it('switches empty states with the search', () => {
    startStore(documentOf([makeTask('A', null, { sessions: [makeSession('s3', at(3), ['Réunion'])] })]));
    render(<Journal />);
    const search = screen.getByPlaceholderText('Rechercher une réalisation (points, nom ou description de tâche)');
    fireEvent.input(search, { target: { value: 'zzz' } });
    expect(screen.getByText('Aucune réalisation trouvée')).toBeTruthy();
    fireEvent.click(screen.getByTitle('Effacer'));
    expect(rows()).toHaveLength(1);
    startStore(documentOf([makeTask('B')]));
    cleanup();
    render(<Journal />);
    expect(screen.getByText('Aucune session pour le moment')).toBeTruthy();
  });
});

describe('session composer in the journal', () => {
  it('records a session with a new sub-task: the sub-task first, then the session, two undo steps', () => {
    startStore(documentOf([makeTask('A', null, { title: 'Site web', status: 'inprogress', groupId: 'G1' })]));
    render(<Journal />);
    fireEvent.click(screen.getByText('Nouvelle session'));
    const save = screen.getByText('Enregistrer la session') as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    expect(screen.getByText('0 point · Ctrl+Entrée pour enregistrer')).toBeTruthy();

    fireEvent.click(screen.getByText('Ajouter une sous-session'));
    const sub = document.querySelector('.sub-draft')!;
    expect(chosenOption(sub.querySelector('[role="combobox"]')!)).toBe('＋ Nouvelle sous-tâche…');
    fireEvent.input(sub.querySelector('textarea')!, { target: { value: '- Écran\n- Menu' } });
    expect(screen.getByText('2 points · Ctrl+Entrée pour enregistrer')).toBeTruthy();
    expect(save.disabled).toBe(true); // a new sub-task with points needs a title
    fireEvent.input(screen.getByPlaceholderText('Titre de la nouvelle sous-tâche'), {
      target: { value: '  Maquettes ' },
    });
    expect(save.disabled).toBe(false);
    fireEvent.keyDown(sub.querySelector('textarea')!, { key: 'Enter', ctrlKey: true });

    const [root, created] = getDocument().tasks;
    expect(created).toMatchObject({
      parentId: 'A',
      title: 'Maquettes',
      status: 'inprogress',
      importance: 3,
      groupId: 'G1',
      description: '',
    });
    expect(root.sessions).toHaveLength(1);
    expect(root.sessions[0]).toMatchObject({
      points: [],
      subSessions: [{ taskId: created.id, points: ['Écran', 'Menu'] }],
    });
    expect(document.querySelector('.session-editor')).toBeNull();
    actions.undo();
    expect(getDocument().tasks[0].sessions).toHaveLength(0);
    expect(getDocument().tasks).toHaveLength(2);
    actions.undo();
    expect(getDocument().tasks).toHaveLength(1);
  });

  it('keeps two blocks on one sub-task apart and drops a new sub-task without points', () => {
    startStore(documentOf([makeTask('A', null, { status: 'inprogress' }), makeTask('A1', 'A', { title: 'Lot' })]));
    render(<Journal />);
    fireEvent.click(screen.getByText('Nouvelle session'));
    for (let i = 0; i < 3; i++) fireEvent.click(screen.getByText('Ajouter une sous-session'));
    const [first, second, third] = document.querySelectorAll('.sub-draft');
    fireEvent.input(first.querySelector('textarea')!, { target: { value: 'un' } });
    fireEvent.input(second.querySelector('textarea')!, { target: { value: 'deux' } });
    chooseOption(third.querySelector('[role="combobox"]')!, '＋ Nouvelle sous-tâche…');
    fireEvent.click(screen.getByText('Enregistrer la session'));
    const [root, ...others] = getDocument().tasks;
    expect(others.map((t) => t.id)).toEqual(['A1']);
    expect(root.sessions[0]).toMatchObject({
      points: [],
      subSessions: [
        { taskId: 'A1', points: ['un'] },
        { taskId: 'A1', points: ['deux'] },
      ],
    });
  });

  it('keeps the general text and drops the blocks when the target changes; Escape cancels', () => {
    startStore(
      documentOf([makeTask('A', null, { title: 'Un' }), makeTask('A1', 'A'), makeTask('B', null, { title: 'Deux' })]),
    );
    render(<Journal />);
    fireEvent.click(screen.getByText('Nouvelle session'));
    const general = screen.getByPlaceholderText(/^Un point par ligne/);
    fireEvent.input(general, { target: { value: 'Réunion' } });
    fireEvent.click(screen.getByText('Ajouter une sous-session'));
    expect(chosenOption(document.querySelector('.sub-draft [role="combobox"]')!)).toBe('Tâche A1');
    const target = document.querySelector('.composer-target [role="combobox"]')!;
    expect(target.getAttribute('aria-label')).toBe('Session pour');
    chooseOption(target, 'Deux');
    expect(document.querySelector('.sub-draft')).toBeNull();
    expect((general as HTMLTextAreaElement).value).toBe('Réunion');
    fireEvent.keyDown(general, { key: 'Escape' });
    expect(document.querySelector('.session-editor')).toBeNull();
  });
});

describe('history mode', () => {
  function tree() {
    const root = makeTask('A', null, { title: 'Site web' });
    const b = makeTask('B', 'A', { title: 'Maquettes' });
    const c = makeTask('C', 'A', { title: 'Déploiement', status: 'inprogress' });
    root.sessions = [
      makeSession('s4', at(3), ['Lancement'], [['B', ['Écran']]]),
      makeSession('s5', at(4), [], [['C', ['Serveur', 'DNS']]]),
      makeSession('s6', at(5), ['Revue']),
    ];
    startStore(documentOf([root, b, c]));
    return root;
  }

  it('opens from a row, with statistics, numbered rows and every block', () => {
    tree();
    render(<Journal />);
    fireEvent.click(rows()[2]);
    expect(screen.getByText('Historique des sessions')).toBeTruthy();
    expect(document.querySelector('.history-stats')!.textContent).toMatch(
      /^3 sessions5 points réalisésdepuis le 3 mars 2025/,
    );
    expect([...document.querySelectorAll('.session-name')].map((e) => e.textContent)).toEqual([
      'Session 3',
      'Session 2',
      'Session 1',
    ]);
    expect(rows()[2].querySelector('.commit-head .muted')!.textContent).toBe('2 points · 1 sous-session');
    expect([...rows()[2].querySelectorAll('.scope-chip')].map((e) => e.textContent)).toEqual(['Site web', 'Maquettes']);
    fireEvent.click(screen.getByText('Toutes les sessions'));
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Sessions');
  });

  it('starts scoped on a sub-task, and the scope filter narrows to the task’s own points', () => {
    tree();
    render(<Journal initial="C" />);
    expect(rows()).toHaveLength(1);
    expect(document.querySelector('.scope-filter-label')!.textContent).toBe('Déploiement');
    fireEvent.click(document.querySelector('.scope-filter button')!);
    const menu = within(document.querySelector('.popover') as HTMLElement);
    const counts = [...document.querySelectorAll('.radio-list > button')].map((b) => b.textContent);
    expect(counts).toEqual(['Toutes les tâches3', 'Site web (tâche)2', 'Maquettes1', 'Déploiement1']);
    fireEvent.click(menu.getByText('Site web (tâche)'));
    expect(rows()).toHaveLength(2);
    expect(document.querySelectorAll('.sub-sessions')).toHaveLength(0);
    expect(rows()[1].querySelector('.commit-head .muted')!.textContent).toBe('2 points · 1 sous-session');
  });

  it('starts each history afresh: scope, editing and paging, while the search stays', () => {
    tree();
    render(<Journal initial="A" />);
    fireEvent.click(document.querySelector('.scope-filter button')!);
    fireEvent.click(within(document.querySelector('.popover') as HTMLElement).getByText('Maquettes'));
    expect(rows()).toHaveLength(1);
    fireEvent.click(within(rows()[0] as HTMLElement).getByTitle('Modifier'));
    fireEvent.input(screen.getByPlaceholderText(/Rechercher une réalisation/), { target: { value: 'écran' } });
    fireEvent.click(screen.getByText('Toutes les sessions'));
    fireEvent.click(rows()[0]);
    expect(document.querySelector('.scope-filter-label')!.textContent).toBe('Toutes les tâches');
    expect(document.querySelector('.commit-row .session-editor')).toBeNull();
    expect((screen.getByPlaceholderText(/Rechercher une réalisation/) as HTMLInputElement).value).toBe('écran');
  });

  it('edits and deletes a session', () => {
    const root = tree();
    render(<Journal initial="A" />);
    fireEvent.click(within(rows()[0] as HTMLElement).getByTitle('Modifier'));
    const general = document.querySelector('.session-editor textarea') as HTMLTextAreaElement;
    expect(general.value).toBe('Revue');
    fireEvent.input(general, { target: { value: 'Revue\n* Validation' } });
    fireEvent.click(screen.getByText('Enregistrer'));
    const edited = getDocument().tasks[0].sessions[2];
    expect(edited).toMatchObject({
      id: root.sessions[2].id,
      date: root.sessions[2].date,
      points: ['Revue', 'Validation'],
    });

    fireEvent.click(within(rows()[1] as HTMLElement).getByTitle('Supprimer'));
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('Supprimer cette session ?')).toBeTruthy();
    expect(within(dialog).getByText(/^La session du /).textContent).toBe(
      `La session du mardi 4 mars 2025 à 10:00 (2 points, sous-sessions comprises) sera supprimée.`,
    );
    fireEvent.click(within(dialog).getByText('Supprimer'));
    expect(getDocument().tasks[0].sessions.map((s) => s.id)).toEqual([root.sessions[0].id, root.sessions[2].id]);
    expect(rows()).toHaveLength(2);
  });

  it('picks a task in progress and closes the picker on a press outside', () => {
    tree();
    render(<Journal />);
    const picker = screen.getByText(/En cours/).closest('button')!;
    expect(picker.querySelector('.board-count')!.textContent).toBe('1');
    fireEvent.click(picker);
    fireEvent.mouseDown(screen.getByPlaceholderText('Filtrer les tâches'));
    expect(document.querySelector('.popover')).not.toBeNull();
    expect(document.querySelector('.popover-item-path')!.textContent).toBe('Site web');
    expect(screen.getByText('1 sous-session')).toBeTruthy();
    fireEvent.mouseDown(screen.getByPlaceholderText(/Rechercher une réalisation/));
    expect(screen.queryByRole('dialog', { name: 'Tâches en cours' })).toBeNull();
    fireEvent.click(picker);
    fireEvent.click(screen.getByText('Déploiement'));
    expect(document.querySelector('.scope-filter-label')!.textContent).toBe('Déploiement');
  });
});
