// Tests of the groups view's sections.
import { describe, expect, it } from 'vitest';
import type { Group } from '../../core/document/document';
import {
  groupRows,
  groupSections,
  itemCount,
  layOutSections,
  NO_GROUP_KEY,
  sectionProgress,
  withinLimit,
} from './group-sections';
import { childrenByParent } from '../../core/document/tree';
import { makeTask } from '../../core/test-fixtures';

const web: Group = { id: 'g-web', name: 'Site web', color: '#0C66E4' };
const com: Group = { id: 'g-com', name: 'Communication', color: '#6E5DC6' };
const groups = new Map([
  [web.id, web],
  [com.id, com],
]);

describe('group sections', () => {
  it('gives every group a section in group order, then "Sans groupe" for missing or deleted groups', () => {
    const t1 = makeTask('T1', null, { groupId: com.id });
    const t2 = makeTask('T2', null, { groupId: 'deleted' });
    const t3 = makeTask('T3', null, { groupId: null });
    const t4 = makeTask('T4', null, { groupId: com.id });
    expect(groupSections([t1, t2, t3, t4], groups)).toEqual([
      { key: web.id, group: web, items: [] },
      { key: com.id, group: com, items: [t1, t4] },
      { key: NO_GROUP_KEY, group: null, items: [t2, t3] },
    ]);
  });

  it('leaves "Sans groupe" out when every task has a group, and has no section at all without groups', () => {
    expect(groupSections([makeTask('T', null, { groupId: web.id })], groups).map((s) => s.key)).toEqual([
      web.id,
      com.id,
    ]);
    expect(groupSections([], new Map())).toEqual([]);
  });

  it.each([
    [[], { done: 0, count: 0, percent: 0 }],
    [['done', 'todo', 'inprogress', 'todo'], { done: 1, count: 4, percent: 25 }],
    [['done', 'done'], { done: 2, count: 2, percent: 100 }],
  ] as const)('progress of %j', (statuses, progress) => {
    expect(sectionProgress(statuses.map((status, i) => makeTask(`T${i}`, null, { status })))).toEqual(progress);
  });
});

describe('section rows', () => {
  const second = makeTask('second', null, { order: 1 });
  const first = makeTask('first', null, { order: 0 });
  const child = makeTask('child', first.id, { groupId: web.id });
  const grandchild = makeTask('grandchild', child.id);
  const kids = childrenByParent([child, grandchild]);
  const rows = (expanded: string[], flat = false) =>
    groupRows([second, first], kids, new Set(expanded), flat).map((r) => [r.task.id, r.depth]);

  it.each([
    [
      'collapsed: roots in sibling order',
      [],
      [
        [first.id, 0],
        [second.id, 0],
      ],
    ],
    [
      'one level open',
      [first.id],
      [
        [first.id, 0],
        [child.id, 1],
        [second.id, 0],
      ],
    ],
    [
      'two levels open',
      [first.id, child.id],
      [
        [first.id, 0],
        [child.id, 1],
        [grandchild.id, 2],
        [second.id, 0],
      ],
    ],
    [
      'a child open under a closed parent shows nothing more',
      [child.id],
      [
        [first.id, 0],
        [second.id, 0],
      ],
    ],
  ])('%s', (_name, expanded, expected) => {
    expect(rows(expanded)).toEqual(expected);
  });

  it('never nests in flat mode', () => {
    expect(rows([first.id, child.id], true)).toEqual([
      [first.id, 0],
      [second.id, 0],
    ]);
  });
});

describe('drawing a long view in steps', () => {
  const a = makeTask('A', null, { groupId: web.id });
  const b = makeTask('B', null, { groupId: web.id });
  const c = makeTask('C', null, { groupId: com.id });
  const sections = groupSections([a, b, c], groups);
  const laidOut = layOutSections(sections, new Set(), new Map(), new Set(), false);
  const drawn = (limit: number) =>
    withinLimit(laidOut, limit).map((s) => [s.section.key, s.rows.map((r) => r.task.id)]);

  it('counts one item per header and per row, folded sections having no rows', () => {
    expect(itemCount(laidOut)).toBe(5);
    expect(itemCount(layOutSections(sections, new Set([web.id]), new Map(), new Set(), false))).toBe(3);
  });

  it.each([
    [1, [[web.id, []]]],
    [2, [[web.id, [a.id]]]],
    [3, [[web.id, [a.id, b.id]]]],
    [
      4,
      [
        [web.id, [a.id, b.id]],
        [com.id, []],
      ],
    ],
    [
      5,
      [
        [web.id, [a.id, b.id]],
        [com.id, [c.id]],
      ],
    ],
    [
      99,
      [
        [web.id, [a.id, b.id]],
        [com.id, [c.id]],
      ],
    ],
  ])('a limit of %i items', (limit, expected) => {
    expect(drawn(limit)).toEqual(expected);
  });
});
