// Tests of the tree functions.
import { describe, expect, it } from 'vitest';
import {
  ancestorsOf,
  childrenByParent,
  compareSiblings,
  descendantIds,
  flattenTree,
  indexById,
  moveInList,
  nextOrder,
  sessionCountOf,
  taskPath,
} from './tree';
import { newTaskId } from './ids';
import { chain, makeSession, makeTask } from '../test-fixtures';

describe('newTaskId', () => {
  it('gives six upper-case hexadecimal digits outside the used set', () => {
    const used = new Set<string>();
    for (let i = 0; i < 2000; i++) {
      const id = newTaskId(used);
      expect(id).toMatch(/^[0-9A-F]{6}$/);
      expect(used.has(id)).toBe(false);
      used.add(id);
    }
  });
});

describe('moveInList', () => {
  it.each([
    [['A', 'B', 'C'], 'C', 'A', true, ['A', 'C', 'B']],
    [['A', 'B', 'C'], 'A', 'C', true, ['B', 'C', 'A']],
    [['A', 'B', 'C'], 'C', 'A', false, ['C', 'A', 'B']],
    [['A', 'B', 'C'], 'B', 'B', true, ['A', 'B', 'C']],
    [['A', 'B', 'C'], 'A', 'Z', false, ['A', 'B', 'C']],
  ])('%j moving %s to %s (after: %s) gives %j', (ids, moved, target, after, expected) => {
    expect(moveInList(ids, moved, target, after)).toEqual(expected);
  });
});

describe('sibling order', () => {
  it('orders by order, then createdAt, then array position', () => {
    const tasks = [
      makeTask('late', 'P', { order: 1, createdAt: '2025-02-01T00:00:00.000Z' }),
      makeTask('early', 'P', { order: 1, createdAt: '2025-01-01T00:00:00.000Z' }),
      makeTask('same1', 'P', { order: 2 }),
      makeTask('same2', 'P', { order: 2 }),
      makeTask('first', 'P', { order: 0 }),
    ];
    expect(
      childrenByParent(tasks)
        .get('P')!
        .map((t) => t.id),
    ).toEqual(['first', 'early', 'late', 'same1', 'same2']);
    expect(compareSiblings(tasks[0], tasks[1])).toBeGreaterThan(0);
  });

  it('nextOrder counts archived siblings and is 0 without children', () => {
    const tasks = [
      makeTask('A', 'P', { order: 0 }),
      makeTask('B', 'P', { order: 5, archived: true }),
      makeTask('T', null, { order: 3 }),
    ];
    expect(nextOrder(tasks, 'P')).toBe(6);
    expect(nextOrder(tasks, 'none')).toBe(0);
    expect(nextOrder(tasks, null)).toBe(4);
  });
});

describe('walks over stored links', () => {
  const cycle = [makeTask('A', 'B'), makeTask('B', 'A')];

  it('descendantIds is empty without children and stops on a cycle', () => {
    expect(descendantIds('X', [makeTask('X')])).toEqual([]);
    expect(descendantIds('A', cycle)).toEqual(['B']);
    expect(descendantIds('B', cycle)).toEqual(['A']);
  });

  it('descendantIds lists every level once', () => {
    const tasks = [
      makeTask('R'),
      makeTask('A', 'R', { order: 0 }),
      makeTask('B', 'R', { order: 1 }),
      makeTask('A1', 'A'),
    ];
    expect(descendantIds('R', tasks).sort()).toEqual(['A', 'A1', 'B']);
  });

  it('ancestorsOf stops when it meets a task twice', () => {
    const byId = indexById(cycle);
    expect(ancestorsOf(cycle[0], byId).map((t) => t.id)).toEqual(['A', 'B']);
    expect(taskPath(cycle[0], byId)).toEqual(['A', 'B', 'A']);
  });

  it('ancestorsOf keeps at most 100 entries of a 150-deep chain', () => {
    const tasks = chain(150);
    const byId = indexById(tasks);
    const ancestors = ancestorsOf(tasks[149], byId);
    expect(ancestors).toHaveLength(100);
    expect(ancestors[0].id).toBe('C49');
    expect(ancestors[99].id).toBe('C148');
    expect(taskPath(tasks[149], byId)).toHaveLength(101);
  });

  it('ancestorsOf is empty for a top-level task and a broken chain', () => {
    const tasks = [makeTask('T'), makeTask('O', 'missing')];
    const byId = indexById(tasks);
    expect(ancestorsOf(tasks[0], byId)).toEqual([]);
    expect(ancestorsOf(tasks[1], byId)).toEqual([]);
    expect(taskPath(tasks[1], byId)).toEqual(['O']);
  });

  it('flattenTree lists a 60-deep chain down to depth 50 and skips orphans and cycles', () => {
    const tasks = [...chain(60), makeTask('O', 'missing'), makeTask('O1', 'O'), ...cycle];
    const entries = flattenTree(tasks);
    expect(entries.map((e) => e.depth)).toEqual(Array.from({ length: 51 }, (_, i) => i));
    expect(entries.map((e) => e.task.id)).toEqual(tasks.slice(0, 51).map((t) => t.id));
  });

  it('flattenTree lists children in sibling order under their parent', () => {
    const tasks = [
      makeTask('B', null, { order: 1 }),
      makeTask('A', null, { order: 0 }),
      makeTask('A2', 'A', { order: 2 }),
      makeTask('A1', 'A', { order: 1 }),
    ];
    expect(flattenTree(tasks).map((e) => `${e.task.id}:${e.depth}`)).toEqual(['A:0', 'A1:1', 'A2:1', 'B:0']);
  });
});

describe('sessionCountOf', () => {
  it('counts sessions of a top-level task and sub-sessions about a sub-task', () => {
    const top = makeTask('T', null, {
      sessions: [
        makeSession(
          's1',
          'd',
          [],
          [
            ['S', ['a']],
            ['S', ['b']],
          ],
        ),
        makeSession(
          's2',
          'd',
          ['x'],
          [
            ['S', ['c']],
            ['U', ['d']],
          ],
        ),
      ],
    });
    const tasks = [top, makeTask('S', 'T'), makeTask('U', 'T'), makeTask('O', 'missing')];
    const byId = indexById(tasks);
    expect(sessionCountOf(top, byId)).toBe(2);
    expect(sessionCountOf(tasks[1], byId)).toBe(3);
    expect(sessionCountOf(tasks[3], byId)).toBe(0);
  });
});
