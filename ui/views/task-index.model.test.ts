// The task index is carried from one array to the next by what changed; after any run of random
// actions it must hold exactly what an index built from nothing holds, and a lookup of an earlier
// array must still answer for that array. VELMORA_LONG=1 runs twenty times more.
import fc from 'fast-check';
import { describe, expect, it, vi } from 'vitest';
import { freshCore } from '../core/core-harness';
import type { FakeHost } from '../core/host/fake-host';
import type { Task, TaskStatus } from '../core/document/document';
import { makeDocument, makeSession, makeTask } from '../core/test-fixtures';
import { taskIndexDerivation, type SectionTasks, type TaskIndex } from '../core/derived/task-index';
import type { Derivation } from '../core/derived/derivation';
import { searchTextsDerivation } from '../core/derived/search';
import { buildRows, listOrder, MANUAL_SORT, sortTasks } from './list/list-sort';
import { timelineLayout } from './timeline/timeline-layout';
import { panelFacts } from '../details/panel/panel-facts';
import { childrenByParent, descendantIds } from '../core/document/tree';

const host: FakeHost = await vi.hoisted(async () => (await import('../core/host/fake-host')).installFakeHost());

const long = process.env.VELMORA_LONG === '1';
const kinds = [
  'status',
  'status',
  'title',
  'order',
  'order',
  'group',
  'date',
  'date',
  'session',
  'archive',
  'move',
  'create',
  'delete',
  'undo',
  'undo',
  'redo',
  'view',
] as const;
type Step = { kind: (typeof kinds)[number]; a: number; b: number };
const stepArb: fc.Arbitrary<Step> = fc.record({ kind: fc.constantFrom(...kinds), a: fc.nat(), b: fc.nat() });
const statuses: TaskStatus[] = ['todo', 'inprogress', 'done'];
const groupIds = ['g1', 'g2', null];

// Two trees and an orphan; every task created at the same instant, so sibling ties are the rule.
const start = () =>
  makeDocument(
    [
      makeTask('A', null, {
        sessions: [makeSession('s1', '2025-01-02T10:00:00.000Z', ['a'], [['A1', ['b']]])],
        groupId: 'g1',
      }),
      makeTask('A1', 'A', { order: 1 }),
      makeTask('A2', 'A', { order: 1 }),
      makeTask('A11', 'A1'),
      makeTask('B', null, { order: 1, archived: true }),
      makeTask('B1', 'B', { archived: false, groupId: 'g2' }),
      makeTask('O', 'GONE'),
    ],
    {
      groups: [
        { id: 'g1', name: 'Un', color: '#0C66E4' },
        { id: 'g2', name: 'Deux', color: '#1F845A' },
      ],
    },
  );

type Core = Awaited<ReturnType<typeof freshCore>>;

function apply({ kind, a, b }: Step, { store, actions }: Core): void {
  const { tasks } = store.getDocument();
  const task = tasks.length ? tasks[a % tasks.length] : undefined;
  const other = tasks.length ? tasks[b % tasks.length] : undefined;
  if (!task)
    return void actions.createTask({
      title: 'x',
      description: '',
      groupId: null,
      importance: 3,
      status: 'todo',
      startDate: null,
      endDate: null,
    });
  switch (kind) {
    case 'status':
      return actions.setStatus(task.id, statuses[b % 3]);
    case 'title':
      return actions.updateTask(task.id, { title: `t${b}` });
    case 'order':
      return actions.updateTask(task.id, { order: b % 3 });
    case 'group':
      return actions.updateTask(task.id, { groupId: groupIds[b % 3] });
    case 'date':
      return actions.updateTask(task.id, {
        startDate: b % 4 === 0 ? null : `2025-03-${String(1 + (b % 28)).padStart(2, '0')}`,
      });
    case 'session':
      return void (task.parentId === null && actions.addSession(task.id, { points: ['p'], subSessions: [] }));
    case 'archive':
      return actions.setArchived(task.id, b % 2 === 0);
    case 'move':
      return void actions.moveTask(task.id, b % 4 === 0 ? null : other!.id);
    case 'create':
      return void actions.createTask({
        title: 'n',
        description: '',
        groupId: groupIds[b % 3],
        importance: 3,
        status: 'todo',
        startDate: null,
        endDate: null,
        parentId: b % 2 ? task.id : null,
      });
    case 'delete':
      return actions.deleteTask(task.id);
    case 'undo':
      return void actions.undo();
    case 'redo':
      return void actions.redo();
    case 'view':
      return actions.setLastView(b % 2 ? 'board' : 'list');
  }
}

const noGroups = new Map();
const same = (a: readonly Task[], b: readonly Task[]) => a.length === b.length && a.every((t, i) => t === b[i]);

function expectSameSection(got: SectionTasks, want: SectionTasks, label: string): void {
  expect(same(got.roots, want.roots), `${label} roots`).toBe(true);
  expect(same(got.tasks, want.tasks), `${label} tasks`).toBe(true);
  expect(got.count, `${label} count`).toBe(want.count);
  expect([...got.childrenOf.keys()].sort(), `${label} parents`).toEqual([...want.childrenOf.keys()].sort());
  for (const [parentId, list] of want.childrenOf)
    expect(same(got.childrenOf.get(parentId)!, list), `${label} children of ${parentId}`).toBe(true);
}

function expectSameIndex(got: TaskIndex, tasks: readonly Task[]): void {
  const want = taskIndexDerivation.fromNothing(tasks);
  expect(got.byId.size).toBe(want.byId.size);
  for (const task of tasks) expect(got.byId.get(task.id), `task ${task.id}`).toBe(task);
  expectSameSection(got.active, want.active, 'active');
  expectSameSection(got.archived, want.archived, 'archived');
  expect({ ...got.counts, byGroup: Object.fromEntries(got.counts.byGroup) }).toEqual({
    ...want.counts,
    byGroup: Object.fromEntries(want.counts.byGroup),
  });
}

// Plain data equal, and every task record in it the very record the value made from nothing holds.
function sameRecordsAt(got: unknown, want: unknown): boolean {
  if (typeof want !== 'object' || want === null) return Object.is(got, want);
  if ('createdAt' in want && 'sessions' in want) return got === want;
  if (typeof got !== 'object' || got === null || Array.isArray(got) !== Array.isArray(want)) return false;
  const keys = Object.keys(want);
  return (
    keys.length === Object.keys(got).length &&
    keys.every((key) => sameRecordsAt(Reflect.get(got, key), Reflect.get(want, key)))
  );
}

function expectCarriedAsFromNothing<Input, Value>(
  { name, fromNothing, carried }: Derivation<Input, Value>,
  input: Input,
) {
  expect(sameRecordsAt(carried(input), fromNothing(input)), name).toBe(true);
}

async function runScenario(steps: Step[]): Promise<void> {
  host.reset();
  const core = await freshCore(start());
  let earlier: { index: TaskIndex; tasks: readonly Task[] }[] = [];
  for (const step of steps) {
    apply(step, core);
    const tasks = core.store.getDocument().tasks;
    const index = taskIndexDerivation.carried(tasks);
    expectSameIndex(index, tasks);
    // So do the timeline's layout, the list's sorted top level and the search texts.
    const { roots, childrenOf } = index.active;
    expectCarriedAsFromNothing(timelineLayout, { roots, childrenOf });
    expectCarriedAsFromNothing(listOrder, { visible: roots, sort: MANUAL_SORT, groups: noGroups });
    expectCarriedAsFromNothing(searchTextsDerivation, index.active.tasks);
    // The rows drawn from the list's order.
    const rows = buildRows(roots, childrenOf, new Set(), false, MANUAL_SORT, noGroups).map((row) => row.task);
    expect(same(rows, sortTasks(roots, MANUAL_SORT, noGroups))).toBe(true);
    // The details panel reads each task's family from the carried index as a walk of the array would.
    const children = childrenByParent(tasks);
    for (const task of tasks) {
      const facts = panelFacts(tasks, task);
      expect(same(facts.subtasks, children.get(task.id) ?? []), `sub-tasks of ${task.id}`).toBe(true);
      expect(facts.descendantCount, `descendants of ${task.id}`).toBe(descendantIds(task.id, tasks).length);
    }
    // Lookups of earlier arrays still give those arrays' records, and their children lists.
    for (const old of earlier) {
      for (const task of old.tasks) expect(old.index.byId.get(task.id)).toBe(task);
      const then = taskIndexDerivation.fromNothing(old.tasks);
      for (const side of ['active', 'archived'] as const)
        for (const [parentId, list] of then[side].childrenOf)
          expect(same(old.index[side].childrenOf.get(parentId)!, list), `earlier children of ${parentId}`).toBe(true);
    }
    earlier = [...earlier.slice(-3), { index, tasks }];
  }
  await core.savesSettled();
}

describe('the task index carried from change to change', () => {
  it(
    'holds what an index built from nothing holds, the timeline its layout, the list its order and the details panel its facts from nothing, after any run of actions',
    async () => {
      await fc.assert(fc.asyncProperty(fc.array(stepArb, { minLength: 1, maxLength: 60 }), runScenario), {
        numRuns: long ? 2000 : 100,
      });
    },
    long ? 600_000 : 60_000,
  );
});
