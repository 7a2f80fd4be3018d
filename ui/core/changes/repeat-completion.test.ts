// Tests of finishing a repeating task: its next occurrence, made in the same undo step.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Task } from '../document/document';
import type { FakeHost } from '../host/fake-host';
import { freshCore, settlePreviousCore } from '../core-harness';
import { makeDocument, makeSession, makeTask } from '../test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());
beforeEach(async () => {
  await settlePreviousCore();
  host.reset();
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 0, 7, 15, 30)); // Wednesday 7 January 2026, local time
});
afterEach(() => vi.useRealTimers());

const weekly = { every: 1, unit: 'week' } as const;

// A weekly top-level task W (due Monday 5 January) with two levels of sub-tasks, one of them done,
// between siblings A (before) and B, C (after; C shares B's order and comes after it, being younger).
function weeklyTree(extra: Partial<Task> = {}) {
  return makeDocument([
    makeTask('A', null, { order: 0 }),
    makeTask('W', null, {
      order: 1,
      title: 'Rapport hebdomadaire',
      description: 'Chiffres de la semaine',
      groupId: 'g',
      importance: 4,
      status: 'inprogress',
      startDate: '2026-01-02',
      endDate: '2026-01-05',
      repeat: weekly,
      sessions: [makeSession('s1', '2026-01-05T09:00:00.000Z', ['relu'])],
      ...extra,
    }),
    makeTask('B', null, { order: 2 }),
    makeTask('C', null, { order: 2, createdAt: '2025-02-01T00:00:00.000Z' }),
    makeTask('W1', 'W', { order: 0, status: 'done', endDate: '2026-01-04' }),
    makeTask('W2', 'W', { order: 1 }),
    makeTask('W11', 'W1', { order: 0, status: 'inprogress' }),
  ]);
}

const added = (before: readonly Task[], after: readonly Task[]) => after.filter((t) => !before.includes(t));
const newOnes = (before: readonly Task[], after: readonly Task[]) =>
  after.filter((t) => !before.some((b) => b.id === t.id));

describe('finishing a repeating task', () => {
  it('makes the task again for next week, with its sub-tree, right after it, in one undo step', async () => {
    const { actions, store, toasts } = await freshCore(weeklyTree());
    const before = store.getDocument();
    actions.setStatus('W', 'done');
    const after = store.getDocument().tasks;
    const [next, ...copies] = newOnes(before.tasks, after);

    expect(after.find((t) => t.id === 'W')!.status).toBe('done');
    expect(next).toMatchObject({
      parentId: null,
      title: 'Rapport hebdomadaire',
      description: 'Chiffres de la semaine',
      groupId: 'g',
      importance: 4,
      status: 'todo',
      startDate: '2026-01-09',
      endDate: '2026-01-12',
      repeat: weekly,
      sessions: [],
      archived: false,
      order: 2,
    });
    expect(next.createdAt).toBe(next.updatedAt);
    // Its sub-tree, every sub-task "À faire", under the copies of their parents.
    const copyOf = (id: string) => copies.find((t) => t.title === `Tâche ${id}`)!;
    expect(copies).toHaveLength(3);
    expect(copies.map((t) => t.status)).toEqual(['todo', 'todo', 'todo']);
    expect(copyOf('W1')).toMatchObject({ parentId: next.id, order: 0, endDate: '2026-01-11' });
    expect(copyOf('W2')).toMatchObject({ parentId: next.id, order: 1, endDate: null });
    expect(copyOf('W11').parentId).toBe(copyOf('W1').id);
    // Later siblings make room: B and C move down behind the new task, A stays.
    const order = (id: string) => after.find((t) => t.id === id)!.order;
    expect(['A', 'W', 'B', 'C'].map(order)).toEqual([0, 1, 3, 4]);
    expect(after.find((t) => t.id === 'B')!.updatedAt).toBe(before.tasks[2].updatedAt);
    // Folders as for any new task, parents first.
    expect(host.callsOf('create_task_folder').map((c) => c.args)).toEqual([
      { path: [next.id] },
      ...copies.map((copy) => ({
        path: copy.parentId === next.id ? [next.id, copy.id] : [next.id, copyOf('W1').id, copy.id],
      })),
    ]);
    expect(toasts).toEqual([['Tâche terminée — prochaine le lundi 12 janvier', true]]);

    expect(actions.undo()).toBe(true);
    expect(store.getDocument().tasks).toEqual(before.tasks);
    expect(actions.undo()).toBe(false);
    expect(actions.redo()).toBe(true);
    expect(newOnes(before.tasks, store.getDocument().tasks)).toHaveLength(4);
  });

  it.each([
    ['setStatus', (a: Actions) => a.setStatus('W', 'done')],
    ['updateTask', (a: Actions) => a.updateTask('W', { status: 'done' })],
    ['updateTask with other members', (a: Actions) => a.updateTask('W', { status: 'done', importance: 5 })],
  ])('%s makes exactly one next occurrence, even when done again', async (_name, finish) => {
    const { actions, store } = await freshCore(weeklyTree({ status: 'todo' }));
    const before = store.getDocument().tasks;
    finish(actions);
    finish(actions); // already done: nothing more
    expect(newOnes(before, store.getDocument().tasks).filter((t) => t.parentId === null)).toHaveLength(1);
    actions.undo(); // the second call was a plain update of a done task
    actions.undo();
    expect(store.getDocument().tasks).toEqual(before);
  });

  it('leaves the next occurrence alone when the task goes back to "À faire", and makes none for a task without a rule', async () => {
    const { actions, store, toasts } = await freshCore(weeklyTree());
    actions.setStatus('W', 'done');
    const withNext = store.getDocument().tasks;
    actions.setStatus('W', 'todo');
    expect(store.getDocument().tasks).toHaveLength(withNext.length);
    expect(added(withNext, store.getDocument().tasks).map((t) => t.id)).toEqual(['W']);
    actions.setStatus('A', 'done');
    expect(store.getDocument().tasks).toHaveLength(withNext.length);
    expect(toasts).toHaveLength(1);
  });

  it.each([
    [
      'an undated task: due on the day it was finished, moved by the rule',
      null,
      null,
      { every: 3, unit: 'day' },
      [null, '2026-01-10'],
      'samedi 10 janvier',
    ],
    [
      'a task with only a start date',
      '2026-01-31',
      null,
      { every: 1, unit: 'month' },
      ['2026-02-28', null],
      'samedi 28 février',
    ],
    [
      'a date in another year',
      null,
      '2026-12-31',
      { every: 1, unit: 'year' },
      [null, '2027-12-31'],
      'vendredi 31 décembre 2027',
    ],
  ] as const)('%s', async (_name, startDate, endDate, repeat, dates, shown) => {
    const { actions, store, toasts } = await freshCore(
      makeDocument([makeTask('T', null, { startDate, endDate, repeat })]),
    );
    actions.setStatus('T', 'done');
    const next = store.getDocument().tasks[1];
    expect([next.startDate, next.endDate]).toEqual(dates);
    expect(toasts).toEqual([[`Tâche terminée — prochaine le ${shown}`, true]]);
  });

  it('keeps a sub-task occurrence in its own parent, and an archived tree archived', async () => {
    const { actions, store } = await freshCore(
      makeDocument([
        makeTask('P', null, { archived: true }),
        makeTask('S', 'P', { archived: true, order: 0, repeat: { every: 2, unit: 'week' } }),
        makeTask('T', 'P', { archived: true, order: 1 }),
      ]),
    );
    actions.setStatus('S', 'done');
    const next = store.getDocument().tasks[3];
    expect(next).toMatchObject({ parentId: 'P', archived: true, order: 1, endDate: '2026-01-21' });
    expect(store.getDocument().tasks.find((t) => t.id === 'T')!.order).toBe(2);
    expect(host.callsOf('create_task_folder').map((c) => c.args)).toEqual([{ path: ['P', next.id] }]);
  });
});

type Actions = Awaited<ReturnType<typeof freshCore>>['actions'];
