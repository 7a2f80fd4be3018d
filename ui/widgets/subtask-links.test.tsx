// @vitest-environment jsdom
// Tests of the sub-task links.
import { cleanup, fireEvent, render } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { childrenByParent } from '../core/document/tree';
import { SubtaskLinks, SubtaskToggle } from './subtask-links';
import { makeTask } from '../core/test-fixtures';

afterEach(cleanup);

// P > A > A1 > A11, P > B (done)
const tasks = [
  makeTask('P'),
  makeTask('A', 'P', { order: 0 }),
  makeTask('B', 'P', { order: 1, status: 'done' }),
  makeTask('A1', 'A'),
  makeTask('A11', 'A1'),
];
const childrenOf = childrenByParent(tasks);

function draw(selectedId: string | null = null) {
  const onSelect = vi.fn();
  const onCard = vi.fn();
  const view = render(
    <div onClick={onCard}>
      <SubtaskLinks parentId="P" childrenOf={childrenOf} selectedId={selectedId} onSelect={onSelect} />
    </div>,
  );
  return { ...view, onSelect, onCard };
}

const rows = (c: Element) => [...c.querySelectorAll<HTMLElement>('.subtask-link')];
const titles = (c: Element) => rows(c).map((r) => r.querySelector('.subtask-link-title')!.textContent);

describe('sub-task links tree', () => {
  it('shows nothing for a task without children', () => {
    const { container } = render(
      <SubtaskLinks parentId="B" childrenOf={childrenOf} selectedId={null} onSelect={() => {}} />,
    );
    expect(container.innerHTML).toBe('');
  });

  it('lists direct children closed, with a toggle only where there are grandchildren', () => {
    const { container } = draw('B');
    expect(container.querySelectorAll('.subtask-links')).toHaveLength(1);
    expect(titles(container)).toEqual(['Tâche A', 'Tâche B']);
    const [a, b] = rows(container);
    expect(a.querySelector('.tree-toggle')).not.toBeNull();
    expect(b.querySelector('.tree-toggle')).toBeNull();
    expect(b.querySelector('.tree-spacer.small')).not.toBeNull();
    expect(b.className).toBe('subtask-link selected');
    expect(b.querySelector('.subtask-link-title')!.className).toBe('subtask-link-title done');
    expect(a.style.paddingLeft).toBe('6px');
  });

  it('opens nested levels indented 16px per depth without selecting anything', () => {
    const { container, onSelect, onCard } = draw();
    fireEvent.click(rows(container)[0].querySelector('.tree-toggle')!);
    fireEvent.click(rows(container)[1].querySelector('.tree-toggle')!);
    expect(titles(container)).toEqual(['Tâche A', 'Tâche A1', 'Tâche A11', 'Tâche B']);
    expect(rows(container).map((r) => r.style.paddingLeft)).toEqual(['6px', '22px', '38px', '6px']);
    expect(container.querySelectorAll('.subtask-links')).toHaveLength(1); // nested containers carry no class
    expect(onSelect).not.toHaveBeenCalled();
    expect(onCard).not.toHaveBeenCalled();
  });

  it('selects the clicked child and keeps the click from the card', () => {
    const { container, onSelect, onCard } = draw();
    fireEvent.click(rows(container)[1]);
    expect(onSelect).toHaveBeenCalledWith('B');
    expect(onCard).not.toHaveBeenCalled();
  });
});

describe('sub-task toggle', () => {
  it('is absent without sub-tasks', () => {
    const { container } = render(<SubtaskToggle open={false} onToggle={() => {}} done={0} total={0} />);
    expect(container.innerHTML).toBe('');
  });

  it.each([
    [true, 'Masquer les sous-tâches'],
    [false, 'Afficher les sous-tâches'],
  ])('open=%s is titled "%s", toggles and keeps clicks from the card', (open, title) => {
    const onToggle = vi.fn();
    const onCard = vi.fn();
    const { container } = render(
      <div onClick={onCard} onMouseDown={onCard}>
        <SubtaskToggle open={open} onToggle={onToggle} done={1} total={2} />
      </div>,
    );
    const button = container.querySelector<HTMLButtonElement>('button.subtask-toggle')!;
    expect(button.title).toBe(title);
    expect(button.querySelector('.subtask-badge')!.textContent).toContain('1/2');
    fireEvent.mouseDown(button);
    fireEvent.click(button);
    expect(onToggle).toHaveBeenCalledTimes(1);
    expect(onCard).not.toHaveBeenCalled();
  });
});
