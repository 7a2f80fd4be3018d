// Tests of task folders kept in step with undo and redo.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../host/fake-host';
import type { Task } from '../document/document';
import { syncTaskFolders } from './folders';
import { makeDocument, makeTask } from '../test-fixtures';
import { freshCore } from '../core-harness';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());
beforeEach(() => host.reset());

const commands = () => host.calls.map(({ command, args }) => [command, args]);
const move = (from: string[], to: string[]) => ['move_task_folder', { from, to }];
const create = (path: string[]) => ['create_task_folder', { path }];

// Undoing an import can change the parents of several tasks of one tree at once; the host runs
// the commands in order, each on the folders the earlier ones left.
const cases: { name: string; before: Task[]; after: Task[]; sent: unknown[] }[] = [
  {
    // Moving A first would carry A/B along, and B would then get an empty folder with C's folder
    // and B's files left behind in Q/A/B.
    name: 'a task leaving a moved ancestor moves out before the ancestor goes',
    before: [makeTask('A'), makeTask('B', 'A'), makeTask('C', 'B'), makeTask('Q')],
    after: [makeTask('A', 'Q'), makeTask('B'), makeTask('C', 'B'), makeTask('Q')],
    sent: [move(['A', 'B'], ['B']), move(['A'], ['Q', 'A'])],
  },
  {
    // Moving B first would make Q/A, and A's own move would then find its target taken.
    name: 'a task joins its new parent after that parent has moved',
    before: [makeTask('B'), makeTask('A'), makeTask('Q')],
    after: [makeTask('B', 'A'), makeTask('A', 'Q'), makeTask('Q')],
    sent: [move(['A'], ['Q', 'A']), move(['B'], ['Q', 'A', 'B'])],
  },
  {
    name: 'a task that reappears inside a moved one is created once the move is done',
    before: [makeTask('A'), makeTask('Q')],
    after: [makeTask('N', 'A'), makeTask('A', 'Q'), makeTask('Q')],
    sent: [move(['A'], ['Q', 'A']), create(['Q', 'A', 'N'])],
  },
  {
    name: 'parent and child swapping places',
    before: [makeTask('A'), makeTask('B', 'A')],
    after: [makeTask('A', 'B'), makeTask('B')],
    sent: [move(['A', 'B'], ['B']), move(['A'], ['B', 'A'])],
  },
  {
    name: 'rebuilt records of the same tasks in the same places send nothing',
    before: [makeTask('A'), makeTask('B', 'A')],
    after: [makeTask('A', null, { status: 'done' }), makeTask('B', 'A', { title: 'Autre' })],
    sent: [],
  },
  {
    // A file written elsewhere may repeat an ID: each of its tasks is compared with the last one of that ID.
    name: 'a repeated ID is looked at task by task, also when only another task was rebuilt',
    before: [makeTask('A'), makeTask('X'), makeTask('X', 'A')],
    after: [makeTask('A', null, { status: 'done' }), makeTask('X'), makeTask('X', 'A')],
    sent: [move(['A', 'X'], ['X'])],
  },
];

describe('folder upkeep after undo and redo', () => {
  it.each(cases)('$name', ({ before, after, sent }) => {
    syncTaskFolders(makeDocument(before), makeDocument(after));
    expect(commands()).toEqual(sent);
  });
});

// Undo of a change that only rebuilt records moves no folder, unless an ID repeats: then the long way.
describe('folders after an undo, asked through the task index', () => {
  it.each([
    { name: 'IDs unique: nothing is sent', tasks: [makeTask('A'), makeTask('B', 'A')], sent: [] },
    {
      name: 'an ID repeated: each task of it is looked at',
      tasks: [makeTask('A'), makeTask('X'), makeTask('X', 'A')],
      sent: [move(['A', 'X'], ['X'])],
    },
  ])('$name', async ({ tasks, sent }) => {
    const core = await freshCore(makeDocument(tasks));
    const { taskIndex } = await import('../derived/task-index');
    taskIndex(core.store.getDocument().tasks); // as the views ask for it after each change
    core.actions.setStatus('A', 'done');
    taskIndex(core.store.getDocument().tasks);
    host.reset();
    core.actions.undo();
    expect(commands().filter(([command]) => command !== 'save_data')).toEqual(sent);
    await core.savesSettled();
  });
});
