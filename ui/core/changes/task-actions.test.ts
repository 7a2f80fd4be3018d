// Tests of the task actions.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../host/fake-host';
import { freshCore, settlePreviousCore } from '../core-harness';
import { makeDocument, makeSession, makeTask } from '../test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());
beforeEach(async () => {
  await settlePreviousCore();
  host.reset();
});

const input = {
  title: 'Nouvelle',
  description: '',
  groupId: null,
  importance: 3,
  status: 'todo' as const,
  startDate: null,
  endDate: null,
};
const old = '2025-01-01T00:00:00.000Z';

describe('createTask', () => {
  it('appends a task last among its siblings and creates its folder', async () => {
    const { actions, store } = await freshCore(
      makeDocument([makeTask('P'), ...[0, 1, 4].map((o) => makeTask(`C${o}`, 'P', { order: o }))]),
    );
    const created = actions.createTask({ ...input, parentId: 'P' });
    expect(created).toMatchObject({ parentId: 'P', order: 5, archived: false, sessions: [] });
    expect(created.id).toMatch(/^[0-9A-F]{6}$/);
    expect(created.createdAt).toBe(created.updatedAt);
    expect(store.getDocument().tasks.at(-1)).toBe(created);
    expect(host.callsOf('create_task_folder').map((c) => c.args)).toEqual([{ path: ['P', created.id] }]);
  });

  it('gives a first top-level task order 0 and a folder path of its own ID', async () => {
    const { actions } = await freshCore(makeDocument([]));
    const created = actions.createTask(input);
    expect([created.parentId, created.order]).toEqual([null, 0]);
    expect(host.callsOf('create_task_folder')[0].args).toEqual({ path: [created.id] });
  });
});

describe('changing tasks', () => {
  it('reorder sets positions and stamps nothing', async () => {
    const { actions, task } = await freshCore(
      makeDocument(['A', 'B', 'C'].map((id, i) => makeTask(id, 'P', { order: i }))),
    );
    actions.reorder(['B', 'A', 'C']);
    expect(['A', 'B', 'C'].map((id) => [task(id).order, task(id).updatedAt])).toEqual([
      [1, old],
      [0, old],
      [2, old],
    ]);
  });

  it('setStatus stamps the task', async () => {
    const { actions, task } = await freshCore(makeDocument([makeTask('A')]));
    actions.setStatus('A', 'done');
    expect(task('A').status).toBe('done');
    expect(task('A').updatedAt > old).toBe(true);
  });

  it('setArchived acts on a top-level task with its descendants only', async () => {
    const { actions, store, task, toasts } = await freshCore(
      makeDocument([makeTask('T'), makeTask('S', 'T'), makeTask('S1', 'S'), makeTask('X')]),
    );
    const before = store.getDocument();
    actions.setArchived('S', true);
    expect(store.getDocument()).toBe(before);
    expect(toasts).toEqual([]);
    actions.setArchived('T', true);
    expect(['T', 'S', 'S1', 'X'].map((id) => task(id).archived)).toEqual([true, true, true, false]);
    expect(['T', 'S', 'S1'].every((id) => task(id).updatedAt > old)).toBe(true);
    actions.setArchived('T', false);
    expect(toasts).toEqual([
      ['Tâche archivée', true],
      ['Tâche restaurée', true],
    ]);
  });
});

describe('deleteTask', () => {
  it('removes the descendants and every sub-session about them, dropping sessions left empty', async () => {
    const top = makeTask('T', null, {
      sessions: [
        makeSession(
          'keep',
          '1',
          ['général'],
          [
            ['D', ['d']],
            ['K', ['k']],
          ],
        ),
        makeSession(
          'gone',
          '2',
          [],
          [
            ['D', ['d']],
            ['D1', ['d1']],
          ],
        ),
        makeSession('empty', '3', []),
        makeSession('other', '4', [], [['K', ['k']]]),
      ],
    });
    const tasks = [
      top,
      makeTask('D', 'T'),
      makeTask('D1', 'D'),
      makeTask('D2', 'D'),
      makeTask('D3', 'D1'),
      makeTask('K', 'T'),
      makeTask('U'),
    ];
    const { actions, store, toasts } = await freshCore(makeDocument(tasks));
    const untouched = store.getDocument().tasks[6];
    actions.deleteTask('D');
    const after = store.getDocument();
    expect(after.tasks.map((t) => t.id)).toEqual(['T', 'K', 'U']);
    expect(after.tasks[0].sessions.map((s) => [s.id, s.subSessions.map((sub) => sub.taskId)])).toEqual([
      ['keep', ['K']],
      ['other', ['K']],
    ]);
    expect(after.tasks[0].updatedAt).toBe(old);
    expect(after.tasks[2]).toBe(untouched);
    expect(toasts).toEqual([['Tâche et 3 sous-tâche(s) supprimées', true]]);
    expect(host.calls.filter((c) => c.command !== 'save_data')).toEqual([]);
    actions.deleteTask('U');
    expect(toasts.at(-1)).toEqual(['Tâche supprimée', true]);
  });
});

describe('sessions', () => {
  it('addSession stores the session on the top-level ancestor and stamps it only', async () => {
    const { actions, task } = await freshCore(makeDocument([makeTask('T'), makeTask('S', 'T'), makeTask('S1', 'S')]));
    const subSessions = [
      { taskId: 'S1', points: ['q'] },
      { taskId: 'T', points: ['own'] },
      { taskId: 'GONE', points: ['x'] },
    ];
    const session = actions.addSession('S1', { points: ['p'], subSessions });
    expect(task('T').sessions).toEqual([session]);
    // Every entry is kept as given, also the holder's own and one naming a task that no longer exists.
    expect(session.subSessions.map(({ taskId, points }) => ({ taskId, points }))).toEqual(subSessions);
    expect(session.subSessions[0].id).toMatch(/^[0-9a-f-]{36}$/);
    expect(task('T').updatedAt > old).toBe(true);
    expect(task('S1').updatedAt).toBe(old);
  });

  it('updateSession keeps id and date and renews sub-session IDs; deleteSession confirms', async () => {
    const session = makeSession('s', '2025-01-02T00:00:00.000Z', ['a'], [['S', ['b']]]);
    const { actions, task, toasts } = await freshCore(
      makeDocument([makeTask('T', null, { sessions: [session, makeSession('o', 'd', ['x'])] }), makeTask('S', 'T')]),
    );
    actions.updateSession('T', 's', { points: ['A'], subSessions: [{ taskId: 'S', points: ['B'] }] });
    const [updated, other] = task('T').sessions;
    expect(updated).toMatchObject({
      id: 's',
      date: session.date,
      points: ['A'],
      subSessions: [{ taskId: 'S', points: ['B'] }],
    });
    expect(updated.subSessions[0].id).not.toBe('s-0');
    expect(other.id).toBe('o');
    actions.updateSession('T', 's', {
      points: ['A'],
      subSessions: [
        { taskId: 'GONE', points: ['x'] },
        { taskId: 'S', points: ['B'] },
      ],
    });
    expect(task('T').sessions[0].subSessions.map((sub) => sub.taskId)).toEqual(['GONE', 'S']);
    actions.deleteSession('T', 's');
    expect(task('T').sessions.map((s) => s.id)).toEqual(['o']);
    expect(toasts).toEqual([['Session supprimée', true]]);
  });
});

describe('groups and settings', () => {
  it('addGroup takes the palette colour after the existing groups', async () => {
    const groups = Array.from({ length: 12 }, (_, i) => ({ id: `g${i}`, name: `G${i}`, color: '#000000' }));
    const { actions } = await freshCore(makeDocument([], { groups }));
    expect(actions.addGroup('Nouveau').color).toBe('#E2B203');
    expect(actions.addGroup('Choisi', '#123456').color).toBe('#123456');
  });

  it('deleteGroup clears the group on its tasks without stamping them', async () => {
    const { actions, store, task, toasts } = await freshCore(
      makeDocument([makeTask('A', null, { groupId: 'g' }), makeTask('B', null, { groupId: 'h' })], {
        groups: [{ id: 'g', name: 'G', color: '#000000' }],
      }),
    );
    actions.deleteGroup('g');
    expect([task('A').groupId, task('A').updatedAt, task('B').groupId]).toEqual([null, old, 'h']);
    expect(store.getDocument().groups).toEqual([]);
    expect(toasts).toEqual([['Groupe supprimé', true]]);
  });

  it('settings actions record no history; an unchanged view is not saved, an unchanged theme is', async () => {
    const { actions, store, savesSettled } = await freshCore(makeDocument([]));
    actions.setLastView('list');
    await savesSettled();
    expect(host.callsOf('save_data')).toHaveLength(0);
    actions.setTheme('light');
    actions.setLastView('board');
    actions.setCloseToTray(true);
    await savesSettled();
    expect(host.callsOf('save_data')).toHaveLength(1); // three changes at once: one save of the newest document
    expect(host.callsOf('set_close_to_tray').map((c) => c.args)).toEqual([{ enabled: true }]);
    expect(store.getDocument().settings).toMatchObject({ lastView: 'board', closeToTray: true });
    expect(actions.undo()).toBe(false);
  });
});
