// @vitest-environment jsdom
// Tests of the task form.
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { getDocument } from '../../core/changes/store';
import { chooseOption, chosenOption, optionLabels } from '../../widgets/listbox-testing';
import { loadDocument } from './panel-harness';
import { TaskForm } from './task-form';

afterEach(cleanup);

const groups = [
  { id: 'g1', name: 'Maison', color: '#0C66E4' },
  { id: 'g2', name: 'Travail', color: '#1F845A' },
];

function openForm(defaultGroupId: string | null = null) {
  loadDocument([], groups);
  const onClose = vi.fn();
  const onCreated = vi.fn();
  const view = render(<TaskForm defaultGroupId={defaultGroupId} onClose={onClose} onCreated={onCreated} />);
  const q = <T extends Element>(s: string) => view.container.ownerDocument.querySelector<T & Element>(s)!;
  const field = (placeholder: string) => screen.getByPlaceholderText(placeholder) as HTMLInputElement;
  return {
    onClose,
    onCreated,
    q,
    title: field('Que faut-il faire ?'),
    entry: field("Ajouter une sous-tâche (Entrée pour l'ajouter à la liste)"),
    create: screen.getByText('Créer', { selector: 'button' }) as HTMLButtonElement,
    pickers: () =>
      ['Statut', 'Importance', 'Groupe'].map((name) =>
        q<HTMLButtonElement>(`.modal [role="combobox"][aria-label="${name}"]`),
      ),
    dates: () =>
      ['Date de début', 'Date de fin'].map((name) => q<HTMLInputElement>(`.modal input[aria-label="${name}"]`)),
  };
}

const type = (input: HTMLInputElement, value: string) => fireEvent.input(input, { target: { value } });
const enter = (input: HTMLInputElement) => fireEvent.keyDown(input, { key: 'Enter' });

describe('task form', () => {
  it('starts with the given group and is not ready without a title', () => {
    const f = openForm('g2');
    const [status, importance, group] = f.pickers();
    expect([status, importance, group].map(chosenOption)).toEqual(['À faire', '3 — Moyenne', 'Travail']);
    expect(optionLabels(status)).toEqual(['À faire', 'En cours', 'Terminé']);
    expect(optionLabels(importance)).toEqual(['5 — Critique', '4 — Haute', '3 — Moyenne', '2 — Basse', '1 — Minime']);
    expect(optionLabels(group)).toEqual(['Aucun groupe', 'Maison', 'Travail']);
    expect(f.create.disabled).toBe(true);
    type(f.title, '   ');
    expect(f.create.disabled).toBe(true);
    type(f.title, 'Écrire');
    expect(f.create.disabled).toBe(false);
  });

  it('starts without a group when the default group no longer exists', () => {
    const f = openForm('deleted-group');
    expect(chosenOption(f.pickers()[2])).toBe('Aucun groupe');
    type(f.title, 'Écrire');
    fireEvent.click(f.create);
    expect(getDocument().tasks[0].groupId).toBeNull();
  });

  it('keeps conflicting dates but stays disabled until the conflict is gone', () => {
    const f = openForm();
    type(f.title, 'Écrire');
    const [start, end] = f.dates();
    type(start, '10/05/2026');
    type(end, '09/05/2026');
    expect(end.value).toBe('09/05/2026');
    expect(f.create.disabled).toBe(true);
    expect(document.querySelector('.modal .error-text')!.textContent).toBe(
      'La date de fin doit être postérieure à la date de début.',
    );
    type(end, '10/05/2026');
    expect(f.create.disabled).toBe(false);
    expect(document.querySelector('.modal .error-text')).toBeNull();
  });

  it('lists pending sub-tasks with Enter, ignores blank ones and removes on request', () => {
    const f = openForm();
    for (const text of ['Un', '  ', 'Deux', 'Un']) {
      type(f.entry, text);
      enter(f.entry);
    }
    expect(f.entry.value).toBe('');
    const items = () => [...document.querySelectorAll('.pending-subtasks li')].map((li) => li.textContent!.trim());
    expect(items()).toEqual(['Un', 'Deux', 'Un']);
    fireEvent.click(document.querySelectorAll('.pending-subtasks [title="Retirer"]')[1]);
    expect(items()).toEqual(['Un', 'Un']);
    expect(getDocument().tasks).toHaveLength(0); // nothing reaches the store before submission
  });

  it('creates the task, then its sub-tasks in order with the group chosen last, and reports the new id', () => {
    const f = openForm('g1');
    type(f.title, '  Déménager  ');
    const [status, importance, group] = f.pickers();
    chooseOption(status, 'En cours');
    chooseOption(importance, '5 — Critique');
    for (const text of ['Cartons', 'Cartons']) {
      type(f.entry, text);
      enter(f.entry);
    }
    chooseOption(group, 'Travail');
    type(f.entry, ' Clés '); // typed but not added with Enter
    fireEvent.click(f.create);

    const [task, ...subs] = getDocument().tasks;
    expect(task).toMatchObject({
      title: 'Déménager',
      parentId: null,
      status: 'inprogress',
      importance: 5,
      groupId: 'g2',
    });
    expect(subs.map((s) => [s.title, s.parentId, s.groupId, s.status, s.importance])).toEqual([
      ['Cartons', task.id, 'g2', 'todo', 3],
      ['Cartons', task.id, 'g2', 'todo', 3],
      ['Clés', task.id, 'g2', 'todo', 3],
    ]);
    expect(subs.map((s) => s.order)).toEqual([0, 1, 2]);
    expect(f.onCreated).toHaveBeenCalledWith(task.id);
    expect(f.onClose).toHaveBeenCalledTimes(1);
  });

  it('submits with Enter in the title but not with Enter in the sub-task entry', () => {
    const f = openForm();
    type(f.title, 'Écrire');
    type(f.entry, 'Plan');
    enter(f.entry);
    expect(f.onCreated).not.toHaveBeenCalled();
    fireEvent.submit(f.title.form!);
    expect(f.onCreated).toHaveBeenCalledTimes(1);
    expect(getDocument().tasks.map((t) => t.title)).toEqual(['Écrire', 'Plan']);
  });

  it('does nothing on submit while not ready', () => {
    const f = openForm();
    fireEvent.submit(f.title.form!);
    expect(f.onCreated).not.toHaveBeenCalled();
    expect(getDocument().tasks).toHaveLength(0);
  });

  it('offers "Répéter" and creates the task with its rule, or without the member when it never repeats', () => {
    const f = openForm();
    const repeat = f.q<HTMLButtonElement>('.modal [role="combobox"][aria-label="Répéter"]');
    expect(optionLabels(repeat)).toEqual([
      'Jamais',
      'Chaque jour',
      'Chaque semaine',
      'Chaque mois',
      'Chaque année',
      'Tous les … jours',
      'Toutes les … semaines',
      'Tous les … mois',
      'Tous les … ans',
    ]);
    expect(repeat.textContent).toBe('Jamais');
    chooseOption(repeat, 'Tous les … mois');
    const every = f.q<HTMLInputElement>('.modal input[aria-label="Nombre de mois"]');
    expect(every.value).toBe('2');
    type(every, '6'); // taken as typed: Enter submits at once
    expect(repeat.textContent).toBe('Tous les 6 mois');
    type(f.title, 'Bilan');
    fireEvent.submit(f.title.form!);
    expect(getDocument().tasks[0].repeat).toEqual({ every: 6, unit: 'month' });

    const g = (cleanup(), openForm());
    type(g.title, 'Unique');
    fireEvent.click(g.create);
    expect('repeat' in getDocument().tasks[0]).toBe(false);
  });
});
