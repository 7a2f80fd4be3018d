// @vitest-environment jsdom
// Tests of the sub-tasks section.
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it } from 'vitest';
import { getDocument } from '../../core/changes/store';
import { PanelHarness, loadDocument } from './panel-harness';
import { makeTask } from '../../core/test-fixtures';

afterEach(cleanup);

function open(subtaskStatuses: ('todo' | 'done')[]) {
  loadDocument([
    makeTask('P', null, { groupId: 'g1' }),
    ...subtaskStatuses.map((status, i) => makeTask(`S${i}`, 'P', { order: i, status })),
  ]);
  const events = { closed: 0, sessions: [], selected: [] as string[] };
  const view = render(<PanelHarness initialId="P" events={events} />);
  return { ...view, events };
}

const progressText = (c: Element) => c.querySelector('.panel-section-header .muted')?.textContent;

describe('sub-tasks section', () => {
  it.each([
    [['done', 'todo', 'todo'], '33 % terminé', '1 / 3 terminée(s)'],
    [['done', 'todo', 'todo', 'todo', 'todo', 'todo', 'todo', 'todo'], '13 % terminé', '1 / 8 terminée(s)'],
    [['todo', 'todo'], '0 % terminé', '0 / 2 terminée(s)'],
  ] as const)('shows progress for %j', (statuses, text, tooltip) => {
    const { container } = open([...statuses]);
    expect(progressText(container)).toBe(text);
    expect(container.querySelector('.progress')!.getAttribute('title')).toBe(tooltip);
    expect(container.querySelector('.add-placeholder')).toBeNull();
  });

  it('without sub-tasks shows no progress and the dashed add button', () => {
    const { container } = open([]);
    expect(container.querySelector('.progress')).toBeNull();
    expect(container.querySelector('.subtask-list')).toBeNull();
    expect(container.querySelector('.add-placeholder')!.textContent).toBe(' Ajouter une sous-tâche');
  });

  it('creates sub-tasks one after another without closing, with the parent group', () => {
    const { container } = open([]);
    fireEvent.click(container.querySelector('.add-placeholder')!);
    const field = screen.getByPlaceholderText(
      'Titre de la sous-tâche (Entrée pour créer, Échap pour fermer)',
    ) as HTMLInputElement;
    const create = container.querySelector<HTMLButtonElement>('.quick-add .btn-primary')!;
    expect(document.activeElement).toBe(field);
    expect(create.disabled).toBe(true);
    for (const title of ['Un', 'Deux', 'Trois']) {
      fireEvent.input(field, { target: { value: ` ${title} ` } });
      fireEvent.keyDown(field, { key: 'Enter' });
      expect(field.value).toBe('');
    }
    fireEvent.input(field, { target: { value: '   ' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    const subs = getDocument().tasks.filter((t) => t.parentId === 'P');
    expect(subs.map((t) => [t.title, t.groupId, t.order])).toEqual([
      ['Un', 'g1', 0],
      ['Deux', 'g1', 1],
      ['Trois', 'g1', 2],
    ]);
    expect([...container.querySelectorAll('.subtask-title')].map((t) => t.textContent)).toEqual([
      'Un',
      'Deux',
      'Trois',
    ]);
    expect(container.querySelector('.quick-add')).not.toBeNull();
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(container.querySelector('.quick-add')).toBeNull();
    expect(container.querySelector('.add-placeholder')).toBeNull(); // sub-tasks exist: the header's plus opens it
  });

  it('selects a sub-task on a click of its row, and not on its pickers', () => {
    const { container, events } = open(['todo', 'done']);
    const rows = container.querySelectorAll('.subtask-row');
    expect(rows[1].querySelector('.subtask-title')!.className).toBe('subtask-title done');
    fireEvent.click(rows[0].querySelector('.picker')!);
    expect(events.selected).toEqual([]);
    fireEvent.click(rows[1]);
    expect(events.selected).toEqual(['S1']);
  });
});
