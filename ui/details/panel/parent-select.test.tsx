// @vitest-environment jsdom
// Tests of the parent list over a large tree.
import { cleanup, fireEvent, render } from '@testing-library/preact';
import { afterEach, describe, expect, it } from 'vitest';
import type { Task } from '../../core/document/document';
import { getDocument } from '../../core/changes/store';
import { openList } from '../../widgets/listbox-testing';
import { PanelHarness, loadDocument } from './panel-harness';
import { PARENT_TITLE } from './parent-select';
import { makeTask } from '../../core/test-fixtures';

afterEach(cleanup);

// 10,000 top-level tasks, and a sub-task of the 9,001st: its parent lies far down the list.
const tasks: Task[] = Array.from({ length: 10_000 }, (_, i) => makeTask(`P${i}`, null, { order: i }));
tasks.push(makeTask('X', 'P9000'));

function openSubtask() {
  loadDocument(tasks);
  const { container } = render(<PanelHarness initialId="X" events={{ closed: 0, sessions: [], selected: [] }} />);
  return container.querySelector<HTMLButtonElement>(`[role="combobox"][title="${PARENT_TITLE}"]`)!;
}
const activeOption = (field: Element) => document.getElementById(field.getAttribute('aria-activedescendant') ?? '');

describe('parent list of a large tree', () => {
  it('shows the current parent without building the list, and draws only the entries in sight when opened', () => {
    const parent = openSubtask();
    expect(parent.textContent).toBe('Tâche P9000');
    expect(document.querySelectorAll('[role="option"]')).toHaveLength(0);
    const drawn = openList(parent);
    expect(drawn.length).toBeLessThan(60);
    expect(drawn[0].getAttribute('aria-setsize')).toBe('10001'); // "Aucune (tâche principale)" and every task
    const filter = document.activeElement!;
    expect(filter.getAttribute('aria-label')).toBe('Filtrer la liste');
    expect(activeOption(filter)!.textContent).toBe('Tâche P9000');
    expect(activeOption(filter)!.getAttribute('aria-posinset')).toBe('9002');
  });

  it('narrows the list to what is typed, moves with the arrows and moves the task with Enter', () => {
    const parent = openSubtask();
    openList(parent);
    const filter = document.activeElement!;
    fireEvent.input(filter, { target: { value: 'p123' } });
    const found = [...document.querySelectorAll('[role="option"]')].map((o) => o.textContent);
    expect(found).toEqual(['Tâche P123', ...Array.from({ length: 10 }, (_, i) => `Tâche P123${i}`)]);
    fireEvent.keyDown(filter, { key: 'ArrowDown' });
    fireEvent.keyDown(filter, { key: 'ArrowDown' });
    expect(activeOption(filter)!.textContent).toBe('Tâche P1231');
    fireEvent.keyDown(filter, { key: 'Enter' });
    expect(getDocument().tasks.find((t) => t.id === 'X')!.parentId).toBe('P1231');
    expect(document.querySelector('[role="listbox"]')).toBeNull();
  });

  it('follows the highlighted entry to the end of the list and leaves the task alone on Escape', () => {
    const parent = openSubtask();
    openList(parent);
    const filter = document.activeElement!;
    fireEvent.keyDown(filter, { key: 'PageDown' });
    for (let i = 0; i < 30; i++) fireEvent.keyDown(filter, { key: 'PageDown' });
    expect(activeOption(filter)!.textContent).toBe('Tâche P9310');
    fireEvent.keyDown(filter, { key: 'Escape' });
    expect(getDocument().tasks.find((t) => t.id === 'X')!.parentId).toBe('P9000');
    expect(document.activeElement).toBe(parent);
  });
});
