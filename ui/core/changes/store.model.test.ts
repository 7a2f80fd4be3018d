// Long random use of the store: thousands of random actions, each checked against the rules the
// document must keep whatever the user does. VELMORA_LONG=1 runs a hundred times more.
import fc from 'fast-check';
import { afterAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost, HostCall } from '../host/fake-host';
import type { Task, TaskStatus, VelmoraDocument } from '../document/document';
import { normalizeDocument } from '../document/normalize';
import { freshCore, settlePreviousCore } from '../core-harness';
import { serializeDocument } from '../saving/serialize';
import { makeDocument, makeSession, makeTask } from '../test-fixtures';
import { childrenByParent, descendantIds, indexById, taskPath, topLevelAncestor } from '../document/tree';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());
beforeEach(async () => {
  await settlePreviousCore();
  host.reset();
});

const long = process.env.VELMORA_LONG === '1';
const kinds = [
  'create',
  'create',
  'createSub',
  'createSub',
  'update',
  'status',
  'move',
  'move',
  'reorder',
  'archive',
  'delete',
  'addSession',
  'addSession',
  'updateSession',
  'deleteSession',
  'addGroup',
  'updateGroup',
  'deleteGroup',
  'import',
  'undo',
  'undo',
  'redo',
  'theme',
] as const;
type Step = { kind: (typeof kinds)[number]; a: number; b: number; c: number; text: string; flag: boolean };
const stepArb: fc.Arbitrary<Step> = fc.record({
  kind: fc.constantFrom(...kinds),
  a: fc.nat(),
  b: fc.nat(),
  c: fc.nat(),
  text: fc.oneof(fc.string(), fc.constantFrom('<img src=x onerror=alert(1)>', '"; DROP', '')),
  flag: fc.boolean(),
});
const statuses: TaskStatus[] = ['todo', 'inprogress', 'done'];

// The task folders as the host would hold them after the commands sent so far. A move onto a folder
// that holds something is refused by the host (the user is shown why). That rightly happens after
// replacing the document by a backup: its tasks get new folders where the backup puts them while
// their old folders stay, and undoing the import moves the new ones back onto the old. From then
// on the folders of the tasks on both sides of the refused move may differ from the tree, and
// `diverged` holds their IDs; every other task must still have its folder.
class FolderModel {
  private readonly folders = new Set<string>();
  private seen = 0;
  private readonly diverged = new Set<string>();

  replay(calls: readonly HostCall[]): void {
    for (; this.seen < calls.length; this.seen++) {
      const { command, args } = calls[this.seen];
      if (command === 'create_task_folder') this.create(args.path as string[]);
      if (command === 'move_task_folder') this.move(args.from as string[], args.to as string[]);
    }
  }

  has(path: string[]): boolean {
    return this.folders.has(path.join('/'));
  }

  mayDiffer(path: string[]): boolean {
    return path.some((id) => this.diverged.has(id));
  }

  create(path: string[]): void {
    for (let i = 1; i <= path.length; i++) this.folders.add(path.slice(0, i).join('/'));
  }

  // As the host does: a missing source gives an empty target, a non-empty target refuses the move.
  private move(from: string[], to: string[]): void {
    const source = from.join('/');
    const target = to.join('/');
    if (source === target) return;
    this.create(to.slice(0, -1));
    if (!this.folders.has(source)) return this.create(to);
    if (this.folders.has(target)) {
      if ([...this.folders].some((folder) => folder.startsWith(`${target}/`))) {
        for (const folder of this.folders) {
          if ([source, target].some((root) => folder === root || folder.startsWith(`${root}/`)))
            this.diverged.add(folder.split('/').at(-1)!);
        }
        return;
      }
      this.folders.delete(target);
    }
    for (const folder of [...this.folders]) {
      if (folder === source || folder.startsWith(`${source}/`)) {
        this.folders.delete(folder);
        this.folders.add(target + folder.slice(source.length));
      }
    }
  }
}

function expectSound(document: VelmoraDocument): void {
  const byId = indexById(document.tasks);
  expect(byId.size, 'task IDs are unique').toBe(document.tasks.length);
  expect(new Set(document.groups.map((group) => group.id)).size, 'group IDs are unique').toBe(document.groups.length);
  const children = childrenByParent(document.tasks);
  for (const task of document.tasks) {
    const chain = new Set([task.id]);
    for (let parent = task.parentId; parent !== null; parent = byId.get(parent)!.parentId) {
      expect(byId.has(parent), `parent of ${task.id} exists`).toBe(true);
      expect(chain.has(parent), `no parent cycle through ${task.id}`).toBe(false);
      chain.add(parent);
    }
    if (task.parentId !== null) expect(task.sessions, `sub-task ${task.id} holds no session`).toEqual([]);
    const descendants = new Set(descendantIds(task.id, document.tasks));
    for (const session of task.sessions) {
      for (const sub of session.subSessions)
        expect(descendants.has(sub.taskId), `sub-session about ${sub.taskId} under ${task.id}`).toBe(true);
    }
  }
  expect(children.size).toBeLessThanOrEqual(document.tasks.length);
  expect(JSON.parse(serializeDocument(normalizeDocument(JSON.parse(serializeDocument(document)))))).toEqual(
    JSON.parse(serializeDocument(document)),
  );
}

const start = () =>
  makeDocument(
    [
      makeTask('AAAAAA', null, {
        order: 0,
        sessions: [makeSession('s1', '2025-01-02T10:00:00.000Z', ['a'], [['BBBBBB', ['b']]])],
      }),
      makeTask('BBBBBB', 'AAAAAA'),
      makeTask('CCCCCC', 'BBBBBB'),
      makeTask('DDDDDD', null, { order: 1 }),
    ],
    { groups: [{ id: 'g1', name: 'Travail', color: '#0C66E4' }] },
  );

let foreignSerial = 0;
// A backup from elsewhere: fresh IDs (which the program's IDs, hexadecimal, never are), a sub-task,
// and, in the older layout, the sub-task's own sessions.
function foreignBackup(legacy: boolean): string {
  const top = `X${(++foreignSerial).toString(36).padStart(5, '0')}`;
  const sub = `Y${foreignSerial.toString(36).padStart(5, '0')}`;
  const session = makeSession(`fs${foreignSerial}`, '2024-05-01T08:00:00.000Z', ['ailleurs']);
  return JSON.stringify({
    version: 1,
    tasks: [
      makeTask(top, null, {
        sessions: legacy ? [] : [{ ...session, subSessions: [{ id: 'x', taskId: sub, points: ['p'] }] }],
      }),
      makeTask(sub, top, { sessions: legacy ? [session] : [] }),
    ],
    groups: [{ id: `fg${foreignSerial}`, name: 'Importé', color: '#1F845A' }],
  });
}

type Core = Awaited<ReturnType<typeof freshCore>>;

function apply(step: Step, { store, actions }: Core, snapshots: string[]): void {
  const document = store.getDocument();
  const { tasks, groups } = document;
  const pick = <T>(list: readonly T[], n: number): T | undefined =>
    list.length === 0 ? undefined : list[n % list.length];
  const task = pick(tasks, step.a);
  const input = {
    title: step.text,
    description: step.text,
    groupId: pick(groups, step.b)?.id ?? null,
    importance: 1 + (step.b % 5),
    status: statuses[step.c % 3],
    startDate: step.flag ? '2025-03-03' : null,
    endDate: null,
  };
  // Points about the descendants of the top-level task that will hold the session, as the composer offers them.
  const sessionInput = (about: Task) => {
    const top = topLevelAncestor(about, indexById(tasks));
    const descendants = descendantIds(top.id, tasks);
    const chosen = [
      ...new Set([pick(descendants, step.b), pick(descendants, step.c)].filter((id) => id !== undefined)),
    ];
    return {
      points: step.flag ? [step.text] : [],
      subSessions: chosen.map((taskId) => ({ taskId: taskId!, points: [step.text] })),
    };
  };
  switch (step.kind) {
    case 'create':
      return void actions.createTask(input);
    case 'createSub':
      return void actions.createTask({ ...input, parentId: task?.id ?? null });
    case 'update':
      return task && actions.updateTask(task.id, input);
    case 'status':
      return task && actions.setStatus(task.id, statuses[step.b % 3]);
    case 'move':
      return void (task && actions.moveTask(task.id, step.flag ? null : (pick(tasks, step.b)?.id ?? null)));
    case 'reorder': {
      if (!task) return;
      const siblings = tasks.filter((t) => t.parentId === task.parentId).map((t) => t.id);
      const shuffled = siblings
        .map((id, i) => [((i + 1) * (step.b + 1)) % 7919, id] as const)
        .sort((x, y) => x[0] - y[0]);
      return actions.reorder(shuffled.map(([, id]) => id));
    }
    case 'archive':
      return task && actions.setArchived(topLevelAncestor(task, indexById(tasks)).id, step.flag);
    case 'delete':
      return task && actions.deleteTask(task.id);
    case 'addSession':
      return void (task && actions.addSession(task.id, sessionInput(task)));
    case 'updateSession':
    case 'deleteSession': {
      const holder = pick(
        tasks.filter((t) => t.sessions.length > 0),
        step.a,
      );
      const session = holder && pick(holder.sessions, step.b);
      if (!holder || !session) return;
      if (step.kind === 'deleteSession') return actions.deleteSession(holder.id, session.id);
      return actions.updateSession(holder.id, session.id, sessionInput(holder));
    }
    case 'addGroup':
      return void actions.addGroup(step.text);
    case 'updateGroup':
      return void (pick(groups, step.a) && actions.updateGroup(pick(groups, step.a)!.id, { name: step.text }));
    case 'deleteGroup':
      return void (pick(groups, step.a) && actions.deleteGroup(pick(groups, step.a)!.id));
    case 'import': {
      const choice = step.c % 4;
      if (choice === 0) return void actions.importData(serializeDocument(document), step.flag ? 'replace' : 'merge');
      if (choice === 1) return void actions.importData(pick(snapshots, step.b) ?? '{"tasks":[]}', 'replace');
      return void actions.importData(foreignBackup(choice === 3), 'merge');
    }
    case 'undo':
      return void actions.undo();
    case 'redo':
      return void actions.redo();
    case 'theme':
      return step.flag ? actions.setTheme(step.b % 2 ? 'dark' : 'light') : actions.setLastView('board');
  }
}

// A new seed every run, so that runs keep exploring; VELMORA_SEED replays one, and VELMORA_PATH
// (from a failure's report) starts with the failing case.
const seed = Number(process.env.VELMORA_SEED ?? Math.floor(Math.random() * 2 ** 31));
const replayPath = process.env.VELMORA_PATH;

let scenariosTried = 0;
let actionsTried = 0;
afterAll(() =>
  console.log(
    `store model: ${scenariosTried} scenarios, ${actionsTried} random actions checked (VELMORA_SEED=${seed})`,
  ),
);

// A failed scenario stops half-way; its saves still in flight must not land in the next one's record.
let settlePrevious: () => Promise<void> = async () => {};

async function runScenario(steps: Step[]): Promise<void> {
  await settlePrevious();
  host.reset();
  const core = await freshCore(start());
  const { store, savesSettled } = core;
  settlePrevious = savesSettled;
  scenariosTried++;
  const folders = new FolderModel();
  const snapshots: string[] = [];
  const startById = indexById(store.getDocument().tasks);
  for (const t of store.getDocument().tasks) folders.create(taskPath(t, startById)); // made before this run
  for (const step of steps) {
    const before = store.getDocument();
    apply(step, core, snapshots);
    actionsTried++;
    const after = store.getDocument();
    expectSound(after);
    folders.replay(host.calls);
    const byId = indexById(after.tasks);
    for (const t of after.tasks) {
      const path = taskPath(t, byId);
      if (!folders.mayDiffer(path)) expect(folders.has(path), `folder of ${t.id} after ${step.kind}`).toBe(true);
    }

    const recorded = after !== before && !['theme', 'undo', 'redo'].includes(step.kind);
    if (store.canUndo()) {
      const text = serializeDocument(after);
      expect(store.undo()).toBe(true);
      if (recorded) {
        expect(store.getDocument().tasks).toBe(before.tasks);
        expect(store.getDocument().groups).toBe(before.groups);
      }
      expect(store.redo()).toBe(true);
      expect(serializeDocument(store.getDocument())).toBe(text);
      folders.replay(host.calls);
    }
    if (snapshots.length < 20) snapshots.push(serializeDocument(after));
  }
  await savesSettled();
  const saves = host.callsOf('save_data');
  if (saves.length > 0) expect(saves.at(-1)!.args.json).toBe(serializeDocument(store.getDocument()));
}

describe('random use of the store', () => {
  it(
    'keeps IDs unique, the tree sound, sessions where they belong, history exact and saves whole',
    async () => {
      await fc.assert(
        fc.asyncProperty(fc.array(stepArb, { minLength: 1, maxLength: long ? 400 : 200, size: 'max' }), runScenario),
        // Shrinking replays scenarios of hundreds of steps again and again; past the time limit
        // fast-check stops and reports the failure as shrunk so far, with its seed and path, well
        // before the test's own timeout. A slow machine that reaches the limit without a failure
        // simply checks fewer scenarios.
        {
          numRuns: long ? 400 : 40,
          seed,
          ...(replayPath && { path: replayPath }),
          interruptAfterTimeLimit: long ? 3_000_000 : 60_000,
        },
      );
    },
    long ? 3_600_000 : 120_000,
  );
});
