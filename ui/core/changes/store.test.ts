// Tests of the store: changes, history and saving.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../host/fake-host';
import type { VelmoraDocument } from '../document/document';
import type { Change } from './store';
import { makeDocument, makeTask } from '../test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());

// A fresh store for every test: the store is one per page.
let previousSaves: () => Promise<void> = async () => {};

async function freshCore(document?: VelmoraDocument) {
  await previousSaves();
  vi.resetModules();
  const store = await import('./store');
  const feedback = await import('../feedback');
  const saves = await import('../saving/save-chain');
  const { startProgramStore } = await import('../saving/program-store');
  previousSaves = saves.savesSettled;
  const errors: string[] = [];
  feedback.setErrorHook((text) => errors.push(text));
  startProgramStore(document ?? makeDocument([]));
  return { store, saves, errors };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(async () => {
  await previousSaves(); // saves go after the change: none may land in the next test's record
  host.reset();
});

describe('updateTasks', () => {
  // Through the task index or by a look at every record, the same tasks change, and only they.
  const cases: { name: string; tasks: string[]; ids: string[]; indexed: boolean }[] = [
    { name: 'one task, index built', tasks: ['A', 'B', 'C'], ids: ['B'], indexed: true },
    { name: 'one task, no index', tasks: ['A', 'B', 'C'], ids: ['B'], indexed: false },
    { name: 'several, given out of order', tasks: ['A', 'B', 'C', 'D'], ids: ['D', 'A'], indexed: true },
    { name: 'an id that is not there', tasks: ['A', 'B'], ids: ['Z', 'A'], indexed: true },
    { name: 'an id held twice', tasks: ['A', 'B', 'A'], ids: ['A'], indexed: true },
  ];
  it.each(cases)('$name', async ({ tasks, ids, indexed }) => {
    const { store } = await freshCore(makeDocument(tasks.map((id, i) => ({ ...makeTask(id), order: i }))));
    const { placesIfIndexed, taskIndex } = await import('../derived/task-index');
    const before = store.getDocument().tasks;
    if (indexed) taskIndex(before);
    const throughIndex = indexed && new Set(tasks).size === tasks.length;
    expect(placesIfIndexed(before, ids) !== undefined).toBe(throughIndex);
    const seen: number[] = [];
    store.updateTasks(ids, (task) => (seen.push(task.order), { title: `${task.title} !` }));
    const after = store.getDocument().tasks;
    const changed = new Set(ids);
    expect(after.map((task) => task.title)).toEqual(before.map((t) => (changed.has(t.id) ? `${t.title} !` : t.title)));
    after.forEach((task, i) =>
      changed.has(task.id) ? expect(task).not.toBe(before[i]) : expect(task).toBe(before[i]),
    );
    expect(seen).toEqual(before.flatMap((task) => (changed.has(task.id) ? [task.order] : [])));
  });
});

describe('apply', () => {
  // After one step of the user's, a change from each source: what undo then gives back.
  it.each([
    { source: 'user', undoTo: 'B' },
    { source: 'import', undoTo: 'B' },
    { source: 'start', undoTo: 'A' },
    { source: 'disk', undoTo: null },
  ] as const)(
    'hands a change from $source once to each subscriber, with its task difference',
    async ({ source, undoTo }) => {
      const { createStore } = await import('./store');
      const { applyDelta } = await import('../derived/task-delta');
      const store = createStore(makeDocument([makeTask('A')]));
      const withTask = (id: string) => ({
        ...store.getDocument(),
        tasks: [...store.getDocument().tasks, makeTask(id)],
      });
      store.apply(withTask('B'), 'user');
      const heard: Change[] = [];
      store.subscribe((change) => heard.push(change));
      const previous = store.getDocument();
      const next = withTask('C');
      store.apply(next, source);
      expect(heard.map((change) => [change.source, change.previous, change.next])).toEqual([[source, previous, next]]);
      expect(applyDelta(previous.tasks, heard[0].tasks)).toEqual(next.tasks);
      expect(store.undo()).toBe(undoTo !== null);
      if (undoTo !== null)
        expect(
          store
            .getDocument()
            .tasks.map((t) => t.id)
            .at(-1),
        ).toBe(undoTo);
    },
  );
});

describe('commit and subscribers', () => {
  it('builds a new document, keeps untouched records and calls subscribers in order', async () => {
    const { store } = await freshCore(makeDocument([makeTask('A'), makeTask('B')]));
    const before = store.getDocument();
    const heard: string[] = [];
    store.subscribe(() => heard.push('first'));
    const stop = store.subscribe(() => heard.push('second'));
    store.updateTasks(['A'], () => ({ title: 'changed', updatedAt: 'chosen' }));
    const after = store.getDocument();
    expect(after).not.toBe(before);
    expect(before.tasks[0].title).toBe('Tâche A');
    expect(after.tasks[1]).toBe(before.tasks[1]);
    expect(after.tasks[0].updatedAt).not.toBe('chosen');
    expect(after.tasks[0].updatedAt).toMatch(/Z$/);
    stop();
    store.commit((d) => ({ ...d }));
    expect(heard).toEqual(['first', 'second', 'first']);
  });

  it('still saves when a subscriber throws, and reports the failure', async () => {
    const { store, saves, errors } = await freshCore(makeDocument([]));
    store.subscribe(() => {
      throw new Error('vue cassée');
    });
    store.commit((d) => ({ ...d, tasks: [makeTask('A')] }));
    await saves.savesSettled();
    expect(host.callsOf('save_data')).toHaveLength(1);
    expect(errors).toEqual(['Error: vue cassée']);
  });
});

describe('save chain', () => {
  const idsOf = (call: { args: Record<string, unknown> }) =>
    JSON.parse(call.args.json as string).tasks.map((t: { id: string }) => t.id);

  it('sends nothing during the change: the text is made and sent afterwards', async () => {
    const { store, saves } = await freshCore(makeDocument([]));
    store.commit((d) => ({ ...d, tasks: [makeTask('A')] }));
    expect(host.callsOf('save_data')).toHaveLength(0);
    await saves.savesSettled();
    expect(host.callsOf('save_data')).toHaveLength(1);
    expect(host.callsOf('save_data')[0].args.json).toBe(JSON.stringify(store.getDocument(), null, 2));
  });

  it('goes after the frame that shows the change, or 100 ms after it in a window that draws none', async () => {
    const { store } = await freshCore(makeDocument([]));
    const { installScheduler, ManualScheduler } = await import('../scheduler');
    const scheduler = new ManualScheduler();
    const restoreScheduler = installScheduler(scheduler);
    try {
      store.commit((d) => ({ ...d, tasks: [makeTask('A')] }));
      await flush();
      expect(host.callsOf('save_data')).toHaveLength(0);
      scheduler.paint();
      await flush();
      expect(host.callsOf('save_data')).toHaveLength(1);
      store.commit((d) => ({ ...d, tasks: [makeTask('B')] }));
      scheduler.advance(99);
      await flush();
      expect(host.callsOf('save_data')).toHaveLength(1);
      scheduler.advance(1);
      await flush();
      expect(host.callsOf('save_data')).toHaveLength(2);
    } finally {
      restoreScheduler();
    }
  });

  it('keeps the changes made while a save is on its way as one pending save of the newest document', async () => {
    const { store, saves } = await freshCore(makeDocument([]));
    host.held.add('save_data');
    store.commit((d) => ({ ...d, tasks: [makeTask('A')] }));
    await flush();
    expect(host.callsOf('save_data')).toHaveLength(1);
    store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('B')] }));
    store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('C')] }));
    await flush();
    expect(host.callsOf('save_data')).toHaveLength(1); // never two in flight
    host.callsOf('save_data')[0].resolve(null);
    await flush();
    await flush();
    expect(host.callsOf('save_data').map(idsOf)).toEqual([['A'], ['A', 'B', 'C']]);
    expect(host.callsOf('save_data')[1].args.json).toBe(JSON.stringify(store.getDocument(), null, 2));
    host.callsOf('save_data')[1].resolve(null);
    await saves.savesSettled();
  });

  it('never has two saves in flight, and the last one written holds the latest document', async () => {
    const { store, saves, errors } = await freshCore(makeDocument([]));
    host.held.add('save_data');
    let inFlight = 0;
    let most = 0;
    const written: string[] = [];
    const answer = () => {
      for (const call of host.callsOf('save_data').filter((c) => !written.includes(c.args.json as string))) {
        written.push(call.args.json as string);
        inFlight++;
        most = Math.max(most, inFlight);
        const index = written.length;
        setTimeout(() => {
          inFlight--;
          if (index % 3 === 0) call.reject('Écriture impossible : occupé');
          else call.resolve(null);
        }, 3);
      }
    };
    const poll = setInterval(answer, 0);
    for (let i = 0; i < 10; i++) {
      store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask(`T${i}`)] }));
      await new Promise((resolve) => setTimeout(resolve, i % 4));
    }
    await saves.savesSettled();
    clearInterval(poll);
    expect(most).toBe(1);
    const counts = written.map((text) => JSON.parse(text).tasks.length);
    expect(counts).toEqual([...counts].sort((a, b) => a - b)); // in order, each a document that existed
    expect(counts.at(-1)).toBe(10);
    expect(errors.every((e) => e === 'Écriture impossible : occupé')).toBe(true);
  });

  it('reports a failed save with the host text and goes on with the next', async () => {
    const { store, saves, errors } = await freshCore(makeDocument([]));
    host.held.add('save_data');
    store.commit((d) => ({ ...d, tasks: [makeTask('A')] }));
    await flush();
    store.commit((d) => ({ ...d, tasks: [makeTask('B')] }));
    host.callsOf('save_data')[0].reject('Écriture impossible : Disque plein (os error 112)');
    await flush();
    await flush();
    host.callsOf('save_data')[1].resolve(null);
    await saves.savesSettled();
    expect(errors).toEqual(['Écriture impossible : Disque plein (os error 112)']);
    expect(host.callsOf('save_data').map((c) => idsOf(c)[0])).toEqual(['A', 'B']);
  });
});

describe('undo and redo', () => {
  it('keeps the last 100 changes', async () => {
    const { store } = await freshCore(makeDocument([]));
    for (let i = 1; i <= 101; i++) store.commit((d) => ({ ...d, tasks: [makeTask(`T${i}`)] }));
    for (let i = 0; i < 100; i++) expect(store.undo()).toBe(true);
    expect(store.undo()).toBe(false);
    expect(store.getDocument().tasks[0].id).toBe('T1');
    for (let i = 0; i < 100; i++) expect(store.redo()).toBe(true);
    expect(store.redo()).toBe(false);
    expect(store.getDocument().tasks[0].id).toBe('T101');
  });

  it('forgets the redo entries on a new change but not on a change of the settings alone', async () => {
    const { store } = await freshCore(makeDocument([]));
    store.commit((d) => ({ ...d, tasks: [makeTask('A')] }));
    store.undo();
    store.commit((d) => ({ ...d, settings: { ...d.settings, theme: 'dark' } }));
    expect(store.redo()).toBe(true);
    expect(store.getDocument().settings.theme).toBe('dark');
    expect(store.getDocument().tasks[0].id).toBe('A');
    store.undo();
    store.commit((d) => ({ ...d, tasks: [makeTask('B')] }));
    expect(store.redo()).toBe(false);
  });

  it('brings the folders in line: moves for moved tasks only, creations for tasks that reappear', async () => {
    const tasks = [makeTask('P'), makeTask('Q'), makeTask('C', 'P'), makeTask('G', 'C')];
    const { store } = await freshCore(makeDocument(tasks));
    store.commit((d) => ({ ...d, tasks: d.tasks.map((t) => (t.id === 'C' ? { ...t, parentId: 'Q' } : t)) }));
    store.commit((d) => ({ ...d, tasks: d.tasks.filter((t) => t.id === 'P' || t.id === 'Q') }));
    host.reset();
    store.undo();
    expect(host.calls.map((c) => [c.command, c.args])).toEqual([
      ['create_task_folder', { path: ['Q', 'C'] }],
      ['create_task_folder', { path: ['Q', 'C', 'G'] }],
    ]);
    host.reset();
    store.undo();
    expect(host.calls.filter((c) => c.command !== 'save_data').map((c) => [c.command, c.args])).toEqual([
      ['move_task_folder', { from: ['Q', 'C'], to: ['P', 'C'] }],
    ]);
    host.reset();
    store.redo();
    store.redo();
    expect(host.calls.filter((c) => c.command !== 'save_data')).toHaveLength(1); // the move again; deletion sends nothing
  });

  it('carry the task index over what the change rebuilt, down and up a run of changes', async () => {
    const { store } = await freshCore(makeDocument(['A', 'B', 'C'].map((id) => makeTask(id))));
    const { rebuiltSince, taskIndex } = await import('../derived/task-index');
    taskIndex(store.getDocument().tasks); // as the views ask for it after each change
    for (const id of ['A', 'C', 'A']) {
      store.updateTasks([id], (task) => ({ title: `${task.title} !` }));
      taskIndex(store.getDocument().tasks);
    }
    const steps = [...Array(3).fill(store.undo), ...Array(3).fill(store.redo), store.undo];
    for (const step of steps) {
      const before = store.getDocument().tasks;
      step();
      const after = store.getDocument().tasks;
      expect(rebuiltSince(before, after)?.map(({ after }) => after.id)).toHaveLength(1);
    }
  });

  it('reports a failed folder command and keeps the document', async () => {
    const { store, errors } = await freshCore(makeDocument([]));
    store.commit((d) => ({ ...d, tasks: [makeTask('A')] }));
    store.undo();
    host.failures.create_task_folder = 'ID de tâche invalide : A';
    store.redo();
    await flush();
    expect(errors).toEqual(['ID de tâche invalide : A']);
    expect(store.getDocument().tasks).toHaveLength(1);
  });
});
