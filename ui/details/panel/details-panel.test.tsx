// @vitest-environment jsdom
// Tests of the details panel.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Task } from '../../core/document/document';
import { actions } from '../../core/actions';
import { getDocument } from '../../core/changes/store';
import { DATE_ORDER_ERROR } from '../../widgets/task-texts';
import { PanelHarness, loadDocument, type PanelEvents } from './panel-harness';
import { chooseOption, optionLabels } from '../../widgets/listbox-testing';
import { makeTask } from '../../core/test-fixtures';

afterEach(cleanup);

let events: PanelEvents;
beforeEach(() => {
  events = { closed: 0, sessions: [], selected: [] };
});

const stored = (id: string) => getDocument().tasks.find((t) => t.id === id);

function open(tasks: Task[], id: string) {
  loadDocument(tasks);
  return render(<PanelHarness initialId={id} events={events} />);
}

// T (S1 (S11), S2), U
const family = () => [
  makeTask('T', null, { title: 'Projet', startDate: '2026-03-10', endDate: '2026-03-20' }),
  makeTask('S1', 'T', { order: 0 }),
  makeTask('S11', 'S1'),
  makeTask('S2', 'T', { order: 1, status: 'done' }),
  makeTask('U', null, { order: 1 }),
];

describe('title', () => {
  const title = (c: Element) => c.querySelector<HTMLTextAreaElement>('textarea.details-title')!;

  it('saves the trimmed text on focus loss', () => {
    const { container } = open(family(), 'T');
    fireEvent.input(title(container), { target: { value: '  Nouveau titre ' } });
    expect(stored('T')!.title).toBe('Projet'); // nothing while typing
    fireEvent.focusOut(title(container));
    expect(stored('T')!.title).toBe('Nouveau titre');
    expect(title(container).value).toBe('Nouveau titre');
  });

  it('refuses a blank title and shows the stored one again', () => {
    const { container } = open(family(), 'T');
    const before = stored('T');
    fireEvent.input(title(container), { target: { value: '   ' } });
    fireEvent.focusOut(title(container));
    expect(stored('T')).toBe(before);
    expect(title(container).value).toBe('Projet');
  });

  it('joins pasted lines with nothing between them', () => {
    const { container } = open(family(), 'T');
    fireEvent.input(title(container), { target: { value: 'Deux\nlignes\r\n' } });
    expect(title(container).value).toBe('Deuxlignes');
    fireEvent.focusOut(title(container));
    expect(stored('T')!.title).toBe('Deuxlignes');
  });
});

describe('description', () => {
  it('saves the text untrimmed on focus loss, and only when it changed', () => {
    const { container } = open(family(), 'T');
    const area = container.querySelector<HTMLTextAreaElement>('textarea.details-description')!;
    expect(area.placeholder).toBe('Ajouter une description…');
    const before = stored('T');
    fireEvent.focusOut(area);
    expect(stored('T')).toBe(before);
    fireEvent.input(area, { target: { value: ' des notes \n' } });
    fireEvent.focusOut(area);
    expect(stored('T')!.description).toBe(' des notes \n');
  });
});

describe('undo and redo', () => {
  const fields = (c: Element) => ({
    title: c.querySelector<HTMLTextAreaElement>('textarea.details-title')!,
    description: c.querySelector<HTMLTextAreaElement>('textarea.details-description')!,
    start: c.querySelector<HTMLInputElement>('input[aria-label="Date de début"]')!,
  });

  it('show the restored title, description and fields at once', () => {
    const { container } = open(family(), 'T');
    const f = fields(container);
    fireEvent.input(f.title, { target: { value: 'Renommé' } });
    fireEvent.focusOut(f.title);
    fireEvent.input(f.description, { target: { value: 'Des notes' } });
    fireEvent.focusOut(f.description);
    act(() => actions.updateTask('T', { startDate: '2026-03-01' }));

    act(() => void actions.undo());
    expect([f.title.value, f.description.value, f.start.value]).toEqual(['Renommé', 'Des notes', '10/03/2026']);
    act(() => void actions.undo());
    act(() => void actions.undo());
    expect([f.title.value, f.description.value]).toEqual(['Projet', '']);
    act(() => void actions.redo());
    expect(f.title.value).toBe('Renommé');
  });

  it('leave the text of the field being edited as typed', () => {
    const { container } = open(family(), 'T');
    const { title, description } = fields(container);
    fireEvent.input(description, { target: { value: 'Des notes' } });
    fireEvent.focusOut(description);
    act(() => title.focus());
    fireEvent.input(title, { target: { value: 'En cours de frappe' } });
    act(() => void actions.undo());
    expect([title.value, description.value]).toEqual(['En cours de frappe', '']);
  });
});

describe('date rule', () => {
  const dates = (c: Element) =>
    ['Date de début', 'Date de fin'].map((name) => c.querySelector<HTMLInputElement>(`input[aria-label="${name}"]`)!);
  const change = (input: HTMLInputElement, value: string) => fireEvent.input(input, { target: { value } });

  it('refuses an end before the start, keeps both dates and says why', () => {
    const { container } = open(family(), 'T');
    const [, end] = dates(container);
    change(end, '09/03/2026');
    expect(stored('T')!.endDate).toBe('2026-03-20');
    expect(end.value).toBe('09/03/2026'); // kept as typed beside its message, not saved
    expect(end.getAttribute('aria-invalid')).toBe('true');
    expect(container.querySelector('.error-text.box-error')!.textContent).toBe(DATE_ORDER_ERROR);
  });

  it.each([
    ['end equal to the start', 1, '10/03/2026', 'endDate', '2026-03-10'],
    ['start cleared', 0, '', 'startDate', null],
    ['end cleared', 1, '', 'endDate', null],
    ['start moved earlier', 0, '01/01/2026', 'startDate', '2026-01-01'],
  ] as const)('accepts the %s and hides the message', (_name, index, value, field, saved) => {
    const { container } = open(family(), 'T');
    change(dates(container)[1], '01/03/2026');
    expect(container.querySelector('.box-error')).not.toBeNull();
    change(dates(container)[index], value);
    expect(stored('T')![field]).toBe(saved);
    expect(container.querySelector('.box-error')).toBeNull();
  });
});

describe('repeat rule', () => {
  const picker = (c: Element) => c.querySelector<HTMLButtonElement>('[role="combobox"][aria-label="Répéter"]')!;
  const count = (c: Element) => c.querySelector<HTMLInputElement>('input.repeat-every');

  it('sets the rule from the list, the number once the field is left, one undo step each', () => {
    const { container } = open(family(), 'T');
    expect(picker(container).textContent).toBe('Jamais');
    chooseOption(picker(container), 'Chaque semaine');
    expect(stored('T')!.repeat).toEqual({ every: 1, unit: 'week' });
    expect(count(container)).toBeNull();
    chooseOption(picker(container), 'Toutes les … semaines');
    expect(stored('T')!.repeat).toEqual({ every: 2, unit: 'week' });
    const field = count(container)!;
    expect(field.getAttribute('aria-label')).toBe('Nombre de semaines');
    fireEvent.input(field, { target: { value: '3' } });
    expect(stored('T')!.repeat).toEqual({ every: 2, unit: 'week' }); // not while typing
    fireEvent.focusOut(field);
    expect(stored('T')!.repeat).toEqual({ every: 3, unit: 'week' });
    expect(picker(container).textContent).toBe('Toutes les 3 semaines');
    act(() => void actions.undo());
    expect(stored('T')!.repeat).toEqual({ every: 2, unit: 'week' });
    expect(count(container)!.value).toBe('2');
    chooseOption(picker(container), 'Jamais');
    expect(stored('T')!.repeat).toBeNull();
  });

  it.each(['0', '1', '366', '2.5', ''])('refuses %o as a number, shows the rule again and says why', (typed) => {
    const { container } = open([makeTask('T', null, { repeat: { every: 4, unit: 'day' } })], 'T');
    const field = count(container)!;
    fireEvent.input(field, { target: { value: typed } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(stored('T')!.repeat).toEqual({ every: 4, unit: 'day' });
    expect(field.value).toBe('4');
    expect(field.getAttribute('aria-invalid')).toBe('true');
    const error = document.getElementById(field.getAttribute('aria-describedby')!);
    expect(error!.textContent).toBe('Indiquez un nombre entier de 2 à 365.');
  });
});

describe('header actions', () => {
  const button = (title: string) => screen.queryByTitle(title);

  it('archives a top-level task with its descendant count, then closes', () => {
    open(family(), 'T');
    expect(button('Restaurer')).toBeNull();
    fireEvent.click(button('Archiver (avec 3 sous-tâche(s))')!);
    expect(['T', 'S1', 'S11', 'S2'].map((id) => stored(id)!.archived)).toEqual([true, true, true, true]);
    expect(events.closed).toBe(1);
  });

  it('restores an archived task and stays open', () => {
    const tasks = family().map((t) => (t.id === 'U' ? t : { ...t, archived: true }));
    const { container } = open(tasks, 'T');
    expect(container.textContent).toContain('Tâche archivée');
    expect(button('Supprimer définitivement')).not.toBeNull();
    fireEvent.click(button('Restaurer')!);
    expect(stored('T')!.archived).toBe(false);
    expect(events.closed).toBe(0);
    expect(container.textContent).not.toContain('Tâche archivée');
  });

  it('never offers archive or restore on a sub-task, even archived', () => {
    const tasks = family().map((t) => ({ ...t, archived: true }));
    open(tasks, 'S1');
    expect(button('Restaurer')).toBeNull();
    expect(screen.queryByTitle(/^Archiver/)).toBeNull();
    expect(button('Supprimer la sous-tâche')).not.toBeNull();
  });

  it('deletes a sub-task after confirmation and moves to its parent', () => {
    open(family(), 'S1');
    fireEvent.click(button('Supprimer la sous-tâche')!);
    const dialog = screen.getByRole('dialog');
    expect(dialog.textContent).toContain('Supprimer « Tâche S1 » ?');
    expect(dialog.textContent).toContain(
      "La sous-tâche et ses 1 sous-tâche(s) seront définitivement supprimées de l'application. Les dossiers et leurs fichiers sont conservés sur le disque.",
    );
    fireEvent.click(screen.getByRole('button', { name: 'Supprimer' }));
    expect(stored('S1')).toBeUndefined();
    expect(stored('S11')).toBeUndefined();
    expect(events.selected).toEqual(['T']);
    expect(screen.getByText('Tâche', { selector: '.crumb.current', exact: false })).toBeTruthy();
  });

  it('keeps everything when the deletion is cancelled', () => {
    open(family(), 'S1');
    fireEvent.click(button('Supprimer la sous-tâche')!);
    fireEvent.click(screen.getByText('Annuler'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(stored('S1')).toBeDefined();
  });
});

describe('breadcrumb and parent field', () => {
  it('links every ancestor and names the kind of the task', () => {
    const { container } = open(family(), 'S11');
    const crumbs = [...container.querySelectorAll('.crumb-title')].map((c) => c.textContent);
    expect(crumbs).toEqual(['Projet', 'Tâche S1']);
    expect(container.querySelector('.crumb.current')!.textContent).toContain('Sous-tâche');
    fireEvent.click(container.querySelector('.crumb-title')!);
    expect(events.selected).toEqual(['T']);
  });

  it('moves the task under the chosen parent and follows its new place', () => {
    const { container } = open(family(), 'U');
    const parent = container.querySelector('[role="combobox"][title^="Déplacer"]')!;
    const labels = optionLabels(parent);
    expect(labels).toEqual([
      'Aucune (tâche principale)',
      'Projet',
      '\u00a0\u00a0\u00a0↳ Tâche S1',
      '\u00a0'.repeat(6) + '↳ Tâche S11',
      '\u00a0\u00a0\u00a0↳ Tâche S2',
    ]);
    chooseOption(parent, labels[3]);
    expect(stored('U')!.parentId).toBe('S11');
    expect([...container.querySelectorAll('.crumb-title')].map((c) => c.textContent)).toEqual([
      'Projet',
      'Tâche S1',
      'Tâche S11',
    ]);
    expect(screen.queryByTitle('Supprimer la sous-tâche')).not.toBeNull();
  });

  it('shows the archived parent of an archived sub-task and cannot be changed', () => {
    const tasks = family().map((t) => (t.id === 'U' ? t : { ...t, archived: true }));
    const { container } = open(tasks, 'S1');
    const parent = container.querySelector<HTMLButtonElement>('[role="combobox"][title^="Déplacer"]')!;
    expect(parent.disabled).toBe(true);
    expect(parent.textContent).toBe('Projet');
  });
});

describe('sessions link', () => {
  it('opens the history of the task', () => {
    const { container } = open(family(), 'T');
    const link = container.querySelector<HTMLButtonElement>('.sessions-link')!;
    expect(link.textContent).toBe('Aucune session de travailCréer une session');
    fireEvent.click(link);
    expect(events.sessions).toEqual(['T']);
  });
});
