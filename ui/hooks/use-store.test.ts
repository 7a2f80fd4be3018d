// @vitest-environment jsdom
// Tests of the store binding.
import { describe, expect, it } from 'vitest';
import { act, render } from '@testing-library/preact';
import { h } from 'preact';
import { useSelect } from './use-store';
import { commit, getDocument, startStore } from '../core/changes/store';
import { makeDocument, makeTask } from '../core/test-fixtures';

describe('useSelect', () => {
  it('redraws a view only when the part it selects is a different object', () => {
    startStore(makeDocument([makeTask('A')]));
    let groupDraws = 0;
    let taskDraws = 0;
    const Groups = () => (groupDraws++, h('span', null, useSelect((d) => d.groups).length));
    const Tasks = () => (
      taskDraws++,
      h(
        'b',
        null,
        useSelect((d) => d.tasks)
          .map((t) => t.id)
          .join(),
      )
    );
    const { container } = render(h('div', null, h(Groups, null), h(Tasks, null)));
    expect(container.textContent).toBe('0A');
    act(() => commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('B')] })));
    expect(container.textContent).toBe('0A,B');
    expect([groupDraws, taskDraws]).toEqual([1, 2]);
    expect(getDocument().tasks).toHaveLength(2);
  });
});
