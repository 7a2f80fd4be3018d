// @vitest-environment jsdom
// Tests of the shared widgets.
import { cleanup, fireEvent, render } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultSettings, type Task, type VelmoraDocument } from '../core/document/document';
import { commit, getDocument } from '../core/changes/store';
import { makeTask } from '../core/test-fixtures';
import { ConfirmDialog } from './confirm-dialog';
import { ImportancePicker } from './importance';
import { chooseOption, optionLabels } from './listbox-testing';
import { Modal } from './modal';
import { StatusPicker } from './status';
import { DateChip, GroupTag, isOverdue, SubtaskBadge } from './tags';
import { tooltipFor } from './truncation-tooltip';

const installForTest = (doc: VelmoraDocument) => commit(() => doc);
const CREATED = '2026-01-01T00:00:00.000Z';
const task = (id: string, extra: Partial<Task> = {}): Task =>
  makeTask(id, null, { title: id, createdAt: CREATED, updatedAt: CREATED, ...extra });
const doc = (tasks: Task[]): VelmoraDocument => ({
  version: 1,
  tasks,
  groups: [],
  settings: { ...defaultSettings, examplesSeeded: true },
});

afterEach(cleanup);

describe('overdue rule', () => {
  it.each([
    ['2026-03-09', 'todo', true],
    ['2026-03-09', 'inprogress', true],
    ['2026-03-09', 'done', false],
    ['2026-03-10', 'todo', false],
    ['2026-03-11', 'todo', false],
    [null, 'todo', false],
  ] as const)('%s with status %s overdue=%s (today 2026-03-10)', (date, status, overdue) => {
    expect(isOverdue(date, status, '2026-03-10')).toBe(overdue);
  });

  it('draws a dash without a date and the French day otherwise', () => {
    expect(render(<DateChip date={null} status="todo" />).container.textContent).toBe('—');
    cleanup();
    const chip = render(<DateChip date="2001-01-05" status="todo" />).container.firstElementChild!;
    expect(chip.className).toBe('date overdue');
    expect(chip.textContent).toBe('5 janv. 2001');
  });
});

describe('sub-task badge and group tag', () => {
  it.each([
    [0, 0, null],
    [1, 3, 'subtask-badge'],
    [3, 3, 'subtask-badge complete'],
  ])('%i of %i done', (done, total, cls) => {
    const badge = render(<SubtaskBadge done={done} total={total} />).container.firstElementChild;
    expect(badge?.className ?? null).toBe(cls);
    if (badge) {
      expect(badge.textContent).toBe(`${done}/${total}`);
      expect(badge.getAttribute('title')).toBe(`${done} sous-tâche(s) terminée(s) sur ${total}`);
    }
  });

  it('shows a dash for a missing group and the tinted name otherwise', () => {
    expect(render(<GroupTag group={undefined} />).container.textContent).toBe('—');
    cleanup();
    const tag = render(<GroupTag group={{ id: 'g', name: 'Maison', color: '#0C66E4' }} />).container
      .firstElementChild as HTMLElement;
    expect(tag.textContent).toBe('Maison');
    expect(tag.style.getPropertyValue('--group-color')).toBe('#0C66E4');
  });
});

describe('pickers', () => {
  beforeEach(() => installForTest(doc([task('A1')])));

  it('changes the status without the click reaching the row', () => {
    const rowClick = vi.fn();
    const { getByRole } = render(
      <div onClick={rowClick}>
        <StatusPicker task={getDocument().tasks[0]} />
      </div>,
    );
    const picker = getByRole('combobox', { name: 'Statut' });
    expect(picker.getAttribute('title')).toBe('Changer le statut');
    expect(optionLabels(picker)).toEqual(['À faire', 'En cours', 'Terminé']);
    chooseOption(picker, 'Terminé');
    expect(getDocument().tasks[0].status).toBe('done');
    expect(rowClick).not.toHaveBeenCalled();
  });

  it('offers importance 5 down to 1 and stores a number', () => {
    const { getByRole } = render(<ImportancePicker task={getDocument().tasks[0]} />);
    const picker = getByRole('combobox', { name: 'Importance' });
    expect(optionLabels(picker)).toEqual(['5 — Critique', '4 — Haute', '3 — Moyenne', '2 — Basse', '1 — Minime']);
    chooseOption(picker, '5 — Critique');
    expect(getDocument().tasks[0].importance).toBe(5);
  });
});

describe('dialogs', () => {
  it('one Escape closes every open dialog and never reaches the window listeners', () => {
    const closeA = vi.fn();
    const closeB = vi.fn();
    const globalKey = vi.fn();
    window.addEventListener('keydown', globalKey);
    render(
      <>
        <Modal title="A" onClose={closeA} />
        <Modal title="B" onClose={closeB} />
      </>,
    );
    fireEvent.keyDown(document.body, { key: 'Escape' });
    window.removeEventListener('keydown', globalKey);
    expect([closeA.mock.calls.length, closeB.mock.calls.length, globalKey.mock.calls.length]).toEqual([1, 1, 0]);
  });

  it('closes on a press on the backdrop only', () => {
    const close = vi.fn();
    const { getByRole, container } = render(
      <Modal title="Titre" onClose={close}>
        <p>corps</p>
      </Modal>,
    );
    fireEvent.mouseDown(getByRole('dialog'));
    expect(close).not.toHaveBeenCalled();
    fireEvent.mouseDown(container.querySelector('.modal-backdrop')!);
    expect(close).toHaveBeenCalledOnce();
  });

  it('focuses the confirm button and styles it by the danger flag', () => {
    const { getByText } = render(
      <ConfirmDialog
        title="Supprimer"
        message="Sûr ?"
        confirmLabel="Supprimer définitivement"
        danger
        onConfirm={() => {}}
        onCancel={() => {}}
      />,
    );
    const confirm = getByText('Supprimer définitivement');
    expect(document.activeElement).toBe(confirm);
    expect(confirm.className).toBe('btn btn-danger');
    expect(getByText('Annuler').className).toBe('btn btn-subtle');
  });
});

describe('truncation tooltip placement', () => {
  function cutLabel(box: { left: number; top: number; bottom: number }, scrollWidth = 300, clientWidth = 100) {
    const el = document.createElement('span');
    el.dataset.full = 'Titre complet';
    Object.defineProperty(el, 'scrollWidth', { value: scrollWidth });
    Object.defineProperty(el, 'clientWidth', { value: clientWidth });
    el.getBoundingClientRect = () => ({
      ...box,
      right: 0,
      width: 0,
      height: box.bottom - box.top,
      x: 0,
      y: 0,
      toJSON() {},
    });
    const child = document.createElement('b');
    el.appendChild(child);
    return child;
  }
  const viewport = { width: 1360, height: 840 };

  it.each([
    ['below, near the top', { left: 100, top: 100, bottom: 120 }, { x: 100, y: 126, above: false }],
    ['above, near the bottom', { left: 100, top: 770, bottom: 790 }, { x: 100, y: 764, above: true }],
    ['kept 8 px from the left edge', { left: -20, top: 100, bottom: 120 }, { x: 8, y: 126, above: false }],
    ['kept inside the right edge', { left: 1300, top: 100, bottom: 120 }, { x: 932, y: 126, above: false }],
  ])('%s', (_name, box, expected) => {
    expect(tooltipFor(cutLabel(box), viewport)).toEqual({ text: 'Titre complet', ...expected });
  });

  it('shows nothing for a label that fits (one pixel of slack)', () => {
    expect(tooltipFor(cutLabel({ left: 0, top: 0, bottom: 20 }, 101, 100), viewport)).toBeNull();
  });
});
