// @vitest-environment jsdom
// Tests of the parent drop-down over a large tree.
import { act, cleanup, render, waitFor } from '@testing-library/preact';
import { afterEach, describe, expect, it } from 'vitest';
import type { Task } from '../../core/document';
import { PanelHarness, loadDocument } from './panel-harness';
import { PARENT_TITLE } from './parent-select';
import { makeTask } from './test-fixtures';

afterEach(cleanup);

// 1,200 top-level tasks, and a sub-task of the 1,101st: its parent lies far down the drop-down.
const tasks: Task[] = Array.from({ length: 1200 }, (_, i) => makeTask(`P${i}`, { order: i }));
tasks.push(makeTask('X', { parentId: 'P1100' }));
const everyOption = ['Aucune (tâche principale)', ...tasks.slice(0, 1200).map((t) => t.title)];

function openSubtask() {
  loadDocument(tasks);
  const { container } = render(<PanelHarness initialId="X" events={{ closed: 0, sessions: [], selected: [] }} />);
  return container.querySelector<HTMLSelectElement>(`select[title="${PARENT_TITLE}"]`)!;
}
const labels = (select: HTMLSelectElement) => [...select.options].map((o) => o.textContent);

describe('parent drop-down of a large tree', () => {
  it('shows the current parent at once and holds every candidate, in tree order, once focused', () => {
    const select = openSubtask();
    expect(select.value).toBe('P1100');
    expect(select.selectedOptions[0].textContent).toBe('Tâche P1100');
    act(() => select.focus());
    expect(labels(select)).toEqual(everyOption);
    expect(select.value).toBe('P1100');
  });

  it('completes the list by itself over the next frames', async () => {
    const select = openSubtask();
    // Frame by frame: a slow or busy machine takes more than the default second.
    await waitFor(() => expect(labels(select)).toEqual(everyOption), { timeout: 15_000 });
    expect(select.value).toBe('P1100');
  });
});
