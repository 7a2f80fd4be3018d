// Tests of moving a task under another parent, sessions included.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../host/fake-host';
import { freshCore, settlePreviousCore } from '../core-harness';
import { makeDocument, makeSession, makeTask } from '../test-fixtures';
import type { Session } from '../document/document';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());
beforeEach(async () => {
  await settlePreviousCore();
  host.reset();
});

const old = '2025-01-01T00:00:00.000Z';
const brief = (sessions: Session[]) =>
  sessions.map((s) => ({
    date: s.date,
    points: s.points,
    subs: s.subSessions.map((sub) => `${sub.taskId}:${sub.points.join('+')}`),
  }));

// Two trees: A > S > S1 and A > K; B > BC. A's sessions mention S, S1 and K.
function twoTrees() {
  return makeDocument([
    makeTask('A', null, {
      sessions: [
        makeSession(
          'a1',
          '2025-01-01T09:00:00.000Z',
          ['général'],
          [
            ['S', ['s-a']],
            ['K', ['k']],
          ],
        ),
        makeSession(
          'a2',
          '2025-01-03T09:00:00.000Z',
          [],
          [
            ['S1', ['s1']],
            ['S', ['s-b']],
          ],
        ),
        makeSession('a3', '2025-01-05T09:00:00.000Z', ['seul']),
      ],
    }),
    makeTask('S', 'A'),
    makeTask('S1', 'S'),
    makeTask('K', 'A', { order: 1 }),
    makeTask('B', null, { order: 1, sessions: [makeSession('b1', '2025-01-02T09:00:00.000Z', ['b'])] }),
    makeTask('BC', 'B', { order: 4 }),
  ]);
}

describe('moveTask refusals', () => {
  it.each([
    ['to its current parent', 'S', 'A', null],
    ['an unknown task', 'ZZ', null, null],
    ['under itself', 'S', 'S', 'Une tâche ne peut pas être déplacée dans une de ses sous-tâches.'],
    ['under its descendant', 'S', 'S1', 'Une tâche ne peut pas être déplacée dans une de ses sous-tâches.'],
    ['under a missing parent', 'S', 'nowhere', 'Tâche parente introuvable.'],
  ])('moving %s changes nothing', async (_name, taskId, parentId, result) => {
    const { actions, store, toasts, savesSettled } = await freshCore(twoTrees());
    const before = store.getDocument();
    expect(actions.moveTask(taskId, parentId)).toBe(result);
    await savesSettled();
    expect(store.getDocument()).toBe(before);
    expect([toasts, host.calls, actions.undo()]).toEqual([[], [], false]);
  });
});

describe('moveTask', () => {
  it('inside one tree changes no session and moves the folder', async () => {
    const { actions, store, task, toasts } = await freshCore(twoTrees());
    const sessions = task('A').sessions;
    const otherTree = task('B');
    expect(actions.moveTask('S1', 'K')).toBeNull();
    expect(task('A').sessions).toBe(sessions);
    expect([task('S1').parentId, task('S1').order, task('S1').updatedAt > old]).toEqual(['K', 0, true]);
    expect(store.getDocument().tasks[4]).toBe(otherTree);
    expect(host.callsOf('move_task_folder').map((c) => c.args)).toEqual([
      { from: ['A', 'S', 'S1'], to: ['A', 'K', 'S1'] },
    ]);
    expect(toasts).toEqual([['Tâche déplacée', true]]);
  });

  it('a sub-task becoming top-level takes the points about it as general points', async () => {
    const { actions, task, toasts } = await freshCore(twoTrees());
    actions.moveTask('S', null);
    expect(brief(task('S').sessions)).toEqual([
      { date: '2025-01-01T09:00:00.000Z', points: ['s-a'], subs: [] },
      { date: '2025-01-03T09:00:00.000Z', points: ['s-b'], subs: ['S1:s1'] },
    ]);
    expect(task('S').sessions.every((s) => /^[0-9a-f-]{36}$/.test(s.id))).toBe(true);
    expect(brief(task('A').sessions)).toEqual([
      { date: '2025-01-01T09:00:00.000Z', points: ['général'], subs: ['K:k'] },
      { date: '2025-01-05T09:00:00.000Z', points: ['seul'], subs: [] },
    ]);
    expect([task('S').parentId, task('S').order, task('A').updatedAt, task('S1').updatedAt]).toEqual([
      null,
      2,
      old,
      old,
    ]);
    expect(host.callsOf('move_task_folder')[0].args).toEqual({ from: ['A', 'S'], to: ['S'] });
    expect(toasts).toEqual([['Sous-tâche transformée en tâche principale', true]]);
  });

  it('a sub-task joining another tree takes its sub-sessions there, sorted by date', async () => {
    const { actions, task } = await freshCore(twoTrees());
    actions.moveTask('S', 'BC');
    expect(brief(task('B').sessions)).toEqual([
      { date: '2025-01-01T09:00:00.000Z', points: [], subs: ['S:s-a'] },
      { date: '2025-01-02T09:00:00.000Z', points: ['b'], subs: [] },
      { date: '2025-01-03T09:00:00.000Z', points: [], subs: ['S1:s1', 'S:s-b'] },
    ]);
    expect(task('A').sessions.map((s) => s.id)).toEqual(['a1', 'a3']);
    expect([task('B').updatedAt, task('S').parentId]).toEqual([old, 'BC']);
    expect(host.callsOf('move_task_folder')[0].args).toEqual({ from: ['A', 'S'], to: ['B', 'BC', 'S'] });
  });

  it('a top-level task going under another tree hands over its sessions, general points first', async () => {
    const { actions, task } = await freshCore(twoTrees());
    actions.moveTask('A', 'B');
    const received = task('B').sessions;
    expect(received.map((s) => s.id)).toEqual(['a1', 'b1', 'a2', 'a3']);
    expect(brief(received)).toEqual([
      { date: '2025-01-01T09:00:00.000Z', points: [], subs: ['A:général', 'S:s-a', 'K:k'] },
      { date: '2025-01-02T09:00:00.000Z', points: ['b'], subs: [] },
      { date: '2025-01-03T09:00:00.000Z', points: [], subs: ['S1:s1', 'S:s-b'] },
      { date: '2025-01-05T09:00:00.000Z', points: [], subs: ['A:seul'] },
    ]);
    expect(task('A').sessions).toEqual([]);
    expect([task('A').parentId, task('A').order]).toEqual(['B', 5]);
    expect(host.callsOf('move_task_folder')[0].args).toEqual({ from: ['A'], to: ['B', 'A'] });
  });

  it('is one history entry, and its undo moves the folder back', async () => {
    const { actions, task } = await freshCore(twoTrees());
    actions.moveTask('S', 'BC');
    host.reset();
    expect(actions.undo()).toBe(true);
    expect(task('S').parentId).toBe('A');
    expect(task('B').sessions.map((s) => s.id)).toEqual(['b1']);
    expect(host.callsOf('move_task_folder').map((c) => c.args)).toEqual([{ from: ['B', 'BC', 'S'], to: ['A', 'S'] }]);
  });
});
