// Tests of the list's sort keys.
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { Group } from '../../core/document/document';
import { makeTask } from '../../core/test-fixtures';
import { buildRows, MANUAL_SORT, nextSort, sortTasks, type Sort, type SortKey } from './list-sort';

const groups = new Map<string, Group>([
  ['gb', { id: 'gb', name: 'Bureau', color: '#000' }],
  ['ga', { id: 'ga', name: 'atelier', color: '#000' }],
  ['ge', { id: 'ge', name: '', color: '#000' }],
]);
let clock = 0;
const task = (id: string, extra: Parameters<typeof makeTask>[2] = {}, parentId: string | null = null) =>
  makeTask(id, parentId, { createdAt: `2026-01-01T00:00:${String(clock++).padStart(2, '0')}.000Z`, ...extra });

const tasks = [
  task('T1', {
    title: 'zèbre',
    status: 'done',
    groupId: 'gb',
    importance: 1,
    order: 2,
    startDate: '2026-02-01',
    endDate: null,
  }),
  task('T2', {
    title: 'Âne',
    status: 'todo',
    groupId: null,
    importance: 5,
    order: 0,
    startDate: null,
    endDate: '2026-03-01',
  }),
  task('T3', {
    title: 'éléphant',
    status: 'inprogress',
    groupId: 'gone',
    importance: 3,
    order: 1,
    startDate: '2026-01-15',
    endDate: '2026-03-01',
  }),
  task('T4', {
    title: 'abeille',
    status: 'todo',
    groupId: 'ga',
    importance: 5,
    order: 1,
    startDate: '2026-01-15',
    endDate: '2026-02-01',
  }),
  task('T5', {
    title: 'Zoo',
    status: 'inprogress',
    groupId: 'ge',
    importance: 2,
    order: 3,
    startDate: null,
    endDate: null,
  }),
];

describe('sort keys', () => {
  it.each<[SortKey, 1 | -1, string[]]>([
    ['manual', 1, ['T2', 'T3', 'T4', 'T1', 'T5']], // order, ties by age
    ['title', 1, ['T4', 'T5', 'T1', 'T2', 'T3']], // code units: zoo < zèbre, Â and é after z
    ['status', 1, ['T2', 'T4', 'T3', 'T5', 'T1']],
    ['status', -1, ['T1', 'T3', 'T5', 'T2', 'T4']], // equal keys keep creation order
    ['importance', 1, ['T1', 'T5', 'T3', 'T2', 'T4']],
    ['importance', -1, ['T2', 'T4', 'T3', 'T5', 'T1']],
    ['group', 1, ['T4', 'T1', 'T2', 'T3', 'T5']], // deleted, missing and empty names last
    ['group', -1, ['T2', 'T3', 'T5', 'T1', 'T4']],
    ['startDate', 1, ['T3', 'T4', 'T1', 'T2', 'T5']],
    ['endDate', 1, ['T4', 'T2', 'T3', 'T1', 'T5']], // undated last
    ['endDate', -1, ['T1', 'T5', 'T2', 'T3', 'T4']], // undated first, equal dates by age
  ])('%s %i', (key, dir, expected) => {
    expect(sortTasks(tasks, { key, dir }, groups).map((t) => t.id)).toEqual(expected);
  });

  it.each<[Sort, SortKey, Sort]>([
    [MANUAL_SORT, 'status', { key: 'status', dir: 1 }],
    [{ key: 'status', dir: 1 }, 'status', { key: 'status', dir: -1 }],
    [{ key: 'status', dir: -1 }, 'status', { key: 'status', dir: 1 }],
    [{ key: 'status', dir: -1 }, 'title', { key: 'title', dir: 1 }],
  ])('header click from %o on %s', (current, key, expected) => {
    expect(nextSort(current, key)).toEqual(expected);
  });
});

describe('rows', () => {
  const P = task('P', { title: 'b', order: 0 });
  const Q = task('Q', { title: 'a', order: 1 });
  const P1 = task('P1', { title: 'z', order: 0 }, 'P');
  const P2 = task('P2', { title: 'y', order: 1 }, 'P');
  const P21 = task('P21', { title: 'x' }, 'P2');
  const children = new Map([
    ['P', [P1, P2]],
    ['P2', [P21]],
  ]);
  const rows = (expanded: string[], flat: boolean, sort: Sort, visible = [P, Q]) =>
    buildRows(visible, children, new Set(expanded), flat, sort, groups).map((r) => `${r.task.id}@${r.depth}`);

  it.each<[string, string[], boolean, Sort, string[]]>([
    ['collapsed', [], false, MANUAL_SORT, ['P@0', 'Q@0']],
    ['expanded two levels', ['P', 'P2'], false, MANUAL_SORT, ['P@0', 'P1@1', 'P2@1', 'P21@2', 'Q@0']],
    [
      'sorted levels keep children under their parent',
      ['P'],
      false,
      { key: 'title', dir: 1 },
      ['Q@0', 'P@0', 'P2@1', 'P1@1'],
    ],
    ['an expanded child of a collapsed parent stays hidden', ['P2'], false, MANUAL_SORT, ['P@0', 'Q@0']],
    ['flat mode never nests', ['P'], true, MANUAL_SORT, ['P@0', 'Q@0']],
  ])('%s', (_name, expanded, flat, sort, expected) => {
    expect(rows(expanded, flat, sort)).toEqual(expected);
  });
});

// The sorted top level is carried to the next visible list when that list only narrows the last one
// (a search typed further, a task taken out): it must be the order a sort from nothing gives.
describe('the sorted top level carried to a narrower list', () => {
  const keys: SortKey[] = ['manual', 'title', 'status', 'group', 'importance', 'startDate'];
  const pool = Array.from({ length: 12 }, (_, i) =>
    makeTask(`N${i}`, null, {
      title: ['b', 'a', 'B'][i % 3],
      order: i % 2,
      groupId: ['gb', 'ga', null][i % 4 === 0 ? 2 : i % 2],
      createdAt: `2026-01-01T00:00:0${i % 3}.000Z`, // ties on every key
    }),
  );
  it('gives the order of a sort from nothing after any run of narrower and other lists', () => {
    const listArb = fc.subarray(pool); // keeps pool order, as the visible tasks keep document order
    fc.assert(
      fc.property(
        fc.constantFrom(...keys),
        fc.constantFrom<1 | -1>(1, -1),
        fc.array(listArb, { minLength: 1, maxLength: 8 }),
        (key, dir, lists) => {
          const sort: Sort = { key, dir };
          for (const visible of lists) {
            const got = buildRows(visible, new Map(), new Set(), true, sort, groups).map((row) => row.task);
            expect(got).toEqual(sortTasks(visible, sort, groups));
            expect(got.every((task, i) => task === sortTasks(visible, sort, groups)[i])).toBe(true);
          }
        },
      ),
      { numRuns: 300 },
    );
  });
});
