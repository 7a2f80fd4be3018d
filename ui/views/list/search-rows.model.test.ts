// A search's rows are taken from the section's sorted order, made ahead and carried from change to
// change, and the rows of the roots with nothing expanded from theirs: after any run of key strokes, edits,
// additions, removals, moves across the archive line, sorts and preparations ahead, the rows are those of
// the visible tasks sorted and listed from nothing.
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { Group, Task } from '../../core/document/document';
import { makeTask } from '../../core/test-fixtures';
import { rowIds } from '../../keyboard/tree-keys';
import { buildRows, searchOrder, sortTasks, type Sort, type SortKey } from './list-sort';
import { sectionTasksOf, visibleAfter, type VisibleTasks } from '../visible-tasks';
import { searchQuery } from '../../core/derived/search';

const groups = new Map<string, Group>([
  ['ga', { id: 'ga', name: 'atelier', color: '#000' }],
  ['gb', { id: 'gb', name: 'Bureau', color: '#000' }],
]);
const keys: SortKey[] = ['manual', 'title', 'status', 'group', 'importance', 'startDate', 'endDate'];
const titles = ['abc', 'Bac', 'cab', 'ab', 'x'];

// Few IDs and few creation times, so that ties on every key and (now and then) repeated IDs are common.
const taskArb = fc.record({
  id: fc.integer({ min: 0, max: 14 }),
  parent: fc.option(fc.integer({ min: 0, max: 14 }), { nil: null }),
  title: fc.constantFrom(...titles),
  status: fc.constantFrom('todo', 'inprogress', 'done'),
  order: fc.integer({ min: 0, max: 2 }),
  time: fc.integer({ min: 0, max: 2 }),
  archived: fc.boolean(),
});
type TaskSeed = typeof taskArb extends fc.Arbitrary<infer Seed> ? Seed : never;
const fresh = (t: TaskSeed, n: number) =>
  makeTask(`T${t.id}`, t.parent === null ? null : `T${t.parent}`, {
    title: t.title,
    status: t.status as Task['status'],
    order: t.order,
    groupId: ['ga', 'gb', null][n % 3],
    createdAt: `2026-01-01T00:00:0${t.time}.000Z`,
    archived: t.archived,
  });

const stepArb = fc.oneof(
  fc.record({ kind: fc.constant('type' as const), text: fc.constantFrom('a', 'b', 'c', 'x', 'ab') }),
  fc.record({ kind: fc.constant('erase' as const), count: fc.integer({ min: 1, max: 3 }) }),
  fc.record({ kind: fc.constant('sort' as const), key: fc.constantFrom(...keys), dir: fc.constantFrom<1 | -1>(1, -1) }),
  fc.record({ kind: fc.constant('ahead' as const) }),
  fc.record({
    kind: fc.constant('edit' as const),
    at: fc.nat(40),
    title: fc.constantFrom(...titles),
    status: fc.constantFrom('todo', 'inprogress', 'done'),
  }),
  fc.record({ kind: fc.constant('reorder' as const), at: fc.nat(40), order: fc.integer({ min: 0, max: 2 }) }),
  fc.record({ kind: fc.constant('archive' as const), at: fc.nat(40) }),
  fc.record({ kind: fc.constant('add' as const), seed: taskArb }),
  fc.record({ kind: fc.constant('remove' as const), at: fc.nat(40) }),
);

// The rows of a search from nothing: its matches sorted, each ID listed once (the first one sorted).
function rowsFromNothing(visible: readonly Task[], sort: Sort): Task[] {
  const seen = new Set<string>();
  return sortTasks(visible, sort, groups).filter((task) => !seen.has(task.id) && seen.add(task.id));
}

describe('search rows from the section’s order', () => {
  it('are the rows sorted from nothing, and their ids those of the rows, with a search or without', () => {
    fc.assert(
      fc.property(fc.array(taskArb, { maxLength: 25 }), fc.array(stepArb, { maxLength: 40 }), (seeds, steps) => {
        let all: Task[] = seeds.map((seed, n) => fresh(seed, n));
        let search = '';
        let sort: Sort = { key: 'manual', dir: 1 };
        let last: VisibleTasks | undefined;
        const at = (n: number) => n % Math.max(1, all.length);
        for (const step of steps) {
          if (step.kind === 'type') search += step.text;
          else if (step.kind === 'erase') search = search.slice(0, -step.count);
          else if (step.kind === 'sort') sort = { key: step.key, dir: step.dir };
          else if (step.kind === 'ahead') searchOrder(sectionTasksOf(all, 'tasks').tasks, sort, groups);
          else if (step.kind === 'edit' && all.length)
            all = all.map((t, i) => (i === at(step.at) ? { ...t, title: step.title, status: step.status } : t));
          else if (step.kind === 'reorder' && all.length)
            all = all.map((t, i) => (i === at(step.at) ? { ...t, order: step.order } : t));
          else if (step.kind === 'archive' && all.length)
            all = all.map((t, i) => (i === at(step.at) ? { ...t, archived: !t.archived } : t));
          else if (step.kind === 'add') all = [...all, fresh(step.seed, all.length)];
          else if (step.kind === 'remove') all = all.filter((_, i) => i !== at(step.at));
          const section = sectionTasksOf(all, 'tasks');
          last = visibleAfter(last, section, searchQuery(search), null);
          const rows = buildRows(last.tasks, section.childrenOf, new Set(), !!last.query, sort, groups, section.tasks);
          const want = rowsFromNothing(last.tasks, sort);
          expect(rows.map((row) => row.task.id)).toEqual(want.map((task) => task.id));
          expect(rows.every((row, i) => row.task === want[i] && row.depth === 0)).toBe(true);
          expect(rowIds(rows, (row) => row.task.id)).toEqual(want.map((task) => task.id));
        }
      }),
      { numRuns: 400 },
    );
  });
});
