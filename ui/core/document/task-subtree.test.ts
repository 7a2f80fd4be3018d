// Tests of the subtree walks.
import { describe, expect, it } from 'vitest';
import { descendantChoices, scopeListOf } from './task-subtree';
import { childrenMap, task } from '../../details/journal/test-fixtures';

describe('task subtrees', () => {
  const root = task('R');
  const a = task('A', { parentId: 'R', order: 2 });
  const b = task('B', { parentId: 'R', order: 1 });
  const a1 = task('A1', { parentId: 'A' });
  const b1 = task('B1', { parentId: 'B', archived: true });
  const children = childrenMap([root, a, b, a1, b1]);
  const walk = (entries: { task: { id: string }; depth: number }[]) => entries.map((e) => `${e.task.id}@${e.depth}`);

  it('walks depth-first in sibling order, archived tasks included', () => {
    expect(walk(scopeListOf(root, children))).toEqual(['R@0', 'B@1', 'B1@2', 'A@1', 'A1@2']);
    expect(walk(descendantChoices(root, children))).toEqual(['B@0', 'B1@1', 'A@0', 'A1@1']);
  });

  it('ends on stored parent links that form a cycle', () => {
    const x = task('X', { parentId: 'Y' });
    const y = task('Y', { parentId: 'X' });
    expect(walk(scopeListOf(x, childrenMap([x, y])))).toEqual(['X@0', 'Y@1']);
  });

  it('holds at most the top-level task and 5000 descendants', () => {
    const many = Array.from({ length: 6000 }, (_, i) => task(`K${i}`, { parentId: 'R' }));
    expect(scopeListOf(root, childrenMap(many))).toHaveLength(5001);
  });
});
