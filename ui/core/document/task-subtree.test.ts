// Tests of the subtree walks.
import { describe, expect, it } from 'vitest';
import { descendantChoices, scopeListOf } from './task-subtree';
import { childrenByParent } from './tree';
import { makeTask } from '../test-fixtures';

describe('task subtrees', () => {
  const root = makeTask('R');
  const a = makeTask('A', 'R', { order: 2 });
  const b = makeTask('B', 'R', { order: 1 });
  const a1 = makeTask('A1', 'A');
  const b1 = makeTask('B1', 'B', { archived: true });
  const children = childrenByParent([root, a, b, a1, b1]);
  const walk = (entries: { task: { id: string }; depth: number }[]) => entries.map((e) => `${e.task.id}@${e.depth}`);

  it('walks depth-first in sibling order, archived tasks included', () => {
    expect(walk(scopeListOf(root, children))).toEqual(['R@0', 'B@1', 'B1@2', 'A@1', 'A1@2']);
    expect(walk(descendantChoices(root, children))).toEqual(['B@0', 'B1@1', 'A@0', 'A1@1']);
  });

  it('ends on stored parent links that form a cycle', () => {
    const x = makeTask('X', 'Y');
    const y = makeTask('Y', 'X');
    expect(walk(scopeListOf(x, childrenByParent([x, y])))).toEqual(['X@0', 'Y@1']);
  });

  it('holds at most the top-level task and 5000 descendants', () => {
    const many = Array.from({ length: 6000 }, (_, i) => makeTask(`K${i}`, 'R'));
    expect(scopeListOf(root, childrenByParent(many))).toHaveLength(5001);
  });
});
