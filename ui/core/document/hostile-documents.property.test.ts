// @vitest-environment jsdom
// Documents no program of ours would write, fed to start-up and to the backup import: deep nesting,
// parent links that loop, huge texts, members of the wrong type. Each one either loads (and then
// saves, and its saved text reads back as itself) or is refused with a message, and nothing is lost:
// a refused start-up saves nothing, a refused import changes nothing.
import fc from 'fast-check';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../host/fake-host';
import type { VelmoraDocument } from './document';
import { normalizeDocument, normalizedCopy, normalizeTask } from './normalize';
import { serializeDocument } from '../saving/serialize';
import { makeDocument, makeTask } from '../test-fixtures';
import { childrenByParent, descendantIds, flattenTree, indexById, sessionCountOf, taskPath } from './tree';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());

beforeEach(() => {
  host.reset();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

const long = process.env.VELMORA_LONG === '1';
const nested = (depth: number) => '['.repeat(depth) + ']'.repeat(depth);
const legacySession = (id: string) => ({ id, date: '2025-01-02T10:00:00.000Z', points: [`fait ${id}`] });

// Stored texts, each built to break one assumption.
const hostileTexts: [string, () => string][] = [
  [
    'an unknown member nested 20,000 deep',
    () => `{"tasks":[{"id":"A1","title":"t","extra":${nested(20_000)}}],"settings":{"examplesSeeded":true}}`,
  ],
  ['settings nested 20,000 deep', () => `{"tasks":[],"settings":{"examplesSeeded":true,"x":${nested(20_000)}}}`],
  [
    'a group nested 20,000 deep',
    () => `{"tasks":[],"groups":[{"id":"g","deep":${nested(20_000)}}],"settings":{"examplesSeeded":true}}`,
  ],
  ['tasks nested 20,000 deep', () => `{"tasks":${nested(20_000)},"settings":{"examplesSeeded":true}}`],
  [
    'a two-task parent cycle holding legacy sessions',
    () =>
      JSON.stringify({
        tasks: [
          { id: 'A', parentId: 'B', sessions: [legacySession('a')] },
          { id: 'B', parentId: 'A', sessions: [legacySession('b')] },
        ],
        settings: { examplesSeeded: true },
      }),
  ],
  [
    'a task that is its own parent',
    () => JSON.stringify({ tasks: [{ id: 'A', parentId: 'A', sessions: [legacySession('a')] }] }),
  ],
  [
    'a chain of 5,000 nested tasks',
    () =>
      JSON.stringify({
        tasks: Array.from({ length: 5000 }, (_, i) => ({
          id: `C${i}`,
          parentId: i === 0 ? null : `C${i - 1}`,
          title: `${i}`,
        })),
        settings: { examplesSeeded: true },
      }),
  ],
  [
    'three tasks sharing one ID, two of them under it',
    () =>
      JSON.stringify({
        tasks: [{ id: 'A' }, { id: 'A', parentId: 'A' }, { id: 'A', parentId: 'A' }],
        settings: { examplesSeeded: true },
      }),
  ],
  [
    'a 20 MB title and 100,000 points',
    () =>
      JSON.stringify({
        tasks: [
          {
            id: 'A',
            title: 'x'.repeat(20_000_000),
            sessions: [{ id: 's', date: 'd', points: Array.from({ length: 100_000 }, String) }],
          },
        ],
        settings: { examplesSeeded: true },
      }),
  ],
  [
    'members of every wrong type',
    () =>
      JSON.stringify({
        version: 'two',
        groups: { a: 1 },
        settings: [1, 2],
        tasks: [
          null,
          1,
          'task',
          [],
          {
            id: 7,
            parentId: 7,
            title: { t: 1 },
            order: '3',
            importance: 'haute',
            status: 9,
            archived: 'yes',
            createdAt: 5,
            updatedAt: false,
            sessions: [null, 3, { id: 1, date: null, points: 'p', subSessions: 'x' }],
          },
        ],
      }),
  ],
  [
    'orders and dates that cannot be compared',
    () =>
      JSON.stringify({
        tasks: [
          { id: 'A', order: { toString: null } },
          { id: 'B', order: 2, createdAt: { toString: null, valueOf: null } },
          { id: 'C', parentId: 'A', order: [] },
        ],
        settings: { examplesSeeded: true },
      }),
  ],
  [
    'prototype-named members',
    () =>
      '{"__proto__":{"polluted":1},"tasks":[{"id":"A","__proto__":{"x":1},"constructor":1,"sessions":[{"__proto__":null,"points":[]}]}],"settings":{"__proto__":{"theme":"dark"}}}',
  ],
  [
    'not UTF-8 text decoded with replacement characters',
    () => '{"tasks":[{"id":"A","title":"\uFFFD\uFFFD\u0000\uD800"}]}',
  ],
];

async function start(text: string) {
  vi.resetModules();
  host.answers.load_data = text;
  document.body.innerHTML = '<div id="root"></div>';
  const { boot } = await import('../saving/boot');
  const store = await import('../changes/store');
  const { actions } = await import('../actions');
  const { savesSettled } = await import('../saving/save-chain');
  const ok = await boot(() => {});
  await savesSettled();
  return { ok, store, actions, savesSettled };
}

// The text saved last reads back as the same document (members may come in another order): a
// reload changes nothing.
function expectReadsBackAsItself(saved: string) {
  expect(JSON.parse(serializeDocument(normalizeDocument(JSON.parse(saved))))).toEqual(JSON.parse(saved));
}

describe('start-up with a hostile data file', () => {
  it.each(hostileTexts)(
    '%s: loads and saves, or shows the failure and saves nothing',
    async (_name, build) => {
      const { ok, store, actions, savesSettled } = await start(build());
      if (!ok) {
        expect(document.body.textContent).toMatch(/^Impossible de charger les données : .+/);
        expect(host.callsOf('save_data')).toEqual([]);
        return;
      }
      // What the list view walks to draw its rows.
      expect(flattenTree(store.getDocument().tasks).length).toBeLessThanOrEqual(store.getDocument().tasks.length);
      actions.setTheme('dark');
      actions.createTask({
        title: '<b>x</b>',
        description: '',
        groupId: null,
        importance: 3,
        status: 'todo',
        startDate: null,
        endDate: null,
      });
      await savesSettled();
      const saves = host.callsOf('save_data');
      expect(saves.length).toBeGreaterThan(0);
      const saved = saves.at(-1)!.args.json as string;
      expect(saved).toBe(serializeDocument(store.getDocument()));
      expectReadsBackAsItself(saved);
    },
    60_000,
  );
});

describe('backup import of a hostile file', () => {
  it.each(hostileTexts)(
    '%s: imports and saves, or refuses and changes nothing',
    async (_name, build) => {
      for (const mode of ['merge', 'replace']) {
        vi.resetModules();
        host.reset();
        const store = await import('../changes/store');
        const { actions } = await import('../actions');
        const { savesSettled } = await import('../saving/save-chain');
        const { startProgramStore } = await import('../saving/program-store');
        startProgramStore(makeDocument([makeTask('KEEP01')]));
        const before = store.getDocument();
        let refused = false;
        try {
          actions.importData(build(), mode);
        } catch (failure) {
          refused = true;
          expect(String((failure as Error).message)).not.toBe('');
        }
        await savesSettled();
        if (refused) {
          expect(store.getDocument()).toBe(before);
          expect(store.canUndo()).toBe(false);
          expect(host.calls).toEqual([]);
        } else if (store.getDocument() === before) {
          // A merge that brings nothing new changes nothing, and has nothing to save or undo.
          expect(mode).toBe('merge');
          expect(host.callsOf('save_data')).toEqual([]);
          expect(store.canUndo()).toBe(false);
        } else {
          expect(host.callsOf('save_data')).toHaveLength(1);
          expect(host.callsOf('save_data')[0].args.json).toBe(serializeDocument(store.getDocument()));
          expect(store.undo()).toBe(true);
          expect(store.getDocument().tasks).toBe(before.tasks);
          await savesSettled();
        }
      }
    },
    60_000,
  );
});

// Generated documents: a few IDs so that parent links meet, collide and loop, every member of
// arbitrary JSON now and then, and legacy sessions on sub-tasks.
const ids = ['A', 'B', 'C', 'D', 'E'];
const anyJson = fc.jsonValue({ maxDepth: 4 });
const sessionArb = fc.record(
  {
    id: fc.string(),
    date: fc.oneof(fc.constantFrom('2025-01-01T10:00:00.000Z', '2024-06-01T08:00:00.000Z'), anyJson),
    points: fc.oneof(fc.array(fc.string()), anyJson),
    subSessions: fc.oneof(
      fc.array(fc.record({ id: fc.string(), taskId: fc.constantFrom(...ids), points: fc.array(fc.string()) })),
      anyJson,
    ),
  },
  { requiredKeys: [] },
);
const taskArb = fc.record(
  {
    id: fc.oneof(fc.constantFrom(...ids), anyJson),
    parentId: fc.oneof(fc.constantFrom(...ids, null, 'nobody'), anyJson),
    title: fc.oneof(fc.string({ unit: 'binary' }), anyJson),
    order: fc.oneof(fc.integer(), fc.double(), anyJson),
    createdAt: fc.oneof(fc.constant('2025-01-01T00:00:00.000Z'), anyJson),
    sessions: fc.oneof(fc.array(sessionArb, { maxLength: 3 }), anyJson),
    extra: anyJson,
  },
  { requiredKeys: ['id'] },
);
const documentArb = fc.oneof(
  anyJson,
  fc.record(
    {
      version: anyJson,
      tasks: fc.oneof(
        fc.array(fc.oneof({ weight: 5, arbitrary: taskArb }, { weight: 1, arbitrary: anyJson }), { maxLength: 12 }),
        anyJson,
      ),
      groups: fc.oneof(fc.array(fc.record({ id: fc.string(), name: fc.string(), color: fc.string() })), anyJson),
      settings: fc.oneof(
        fc.record({ theme: fc.constantFrom('dark', 'light'), examplesSeeded: fc.boolean() }, { requiredKeys: [] }),
        anyJson,
      ),
      unknown: anyJson,
    },
    { requiredKeys: [] },
  ),
);

describe('normalisation of generated documents', () => {
  it(
    'ends, gives tree walks that end, and saves a text that reads back as itself',
    () => {
      fc.assert(
        fc.property(documentArb, (value) => {
          const result: VelmoraDocument = normalizeDocument(JSON.parse(JSON.stringify(value ?? null)));
          const byId = indexById(result.tasks);
          const children = childrenByParent(result.tasks);
          expect(flattenTree(result.tasks).length).toBeLessThanOrEqual(result.tasks.length);
          for (const task of result.tasks) {
            expect(taskPath(task, byId).length).toBeLessThanOrEqual(result.tasks.length + 1);
            descendantIds(task.id, result.tasks);
            sessionCountOf(task, byId);
          }
          expect(children.size).toBeLessThanOrEqual(result.tasks.length);
          expectReadsBackAsItself(serializeDocument(result));
        }),
        { numRuns: long ? 20_000 : 1_000 },
      );
    },
    long ? 3_600_000 : 120_000,
  );
});

// Records with every member, as the program writes them, now and then with one of the wrong type or
// missing: the ones taken as they are must be exactly what the full copy makes of them.
const fullSessionArb = fc.record(
  {
    id: fc.string(),
    date: fc.string(),
    points: fc.oneof({ weight: 4, arbitrary: fc.array(fc.string()) }, { weight: 1, arbitrary: anyJson }),
    subSessions: fc.oneof(
      {
        weight: 4,
        arbitrary: fc.array(fc.oneof(fc.record({ id: fc.string(), points: fc.array(fc.string()) }), anyJson)),
      },
      { weight: 1, arbitrary: anyJson },
    ),
  },
  { requiredKeys: ['id', 'date'] },
);
const member = <T>(right: fc.Arbitrary<T>) =>
  fc.oneof({ weight: 6, arbitrary: right }, { weight: 1, arbitrary: anyJson });
const fullTaskArb = fc.record(
  {
    id: fc.constantFrom(...ids),
    parentId: member(fc.constantFrom(...ids, null)),
    title: member(fc.string()),
    description: member(fc.string()),
    groupId: member(fc.constantFrom(null, 'g1')),
    importance: member(fc.integer({ min: 1, max: 5 })),
    status: member(fc.constantFrom('todo', 'inprogress', 'done')),
    startDate: member(fc.constantFrom(null, '2025-01-02')),
    endDate: member(fc.constantFrom(null, '2025-02-03')),
    archived: member(fc.boolean()),
    order: member(fc.integer()),
    createdAt: member(fc.constant('2025-01-01T00:00:00.000Z')),
    updatedAt: member(fc.constantFrom('2025-01-05T00:00:00.000Z', null)),
    repeat: member(
      fc.oneof(
        fc.constant(null),
        fc.record({ every: fc.integer({ min: 0, max: 400 }), unit: fc.constantFrom('day', 'week', 'year', 'hour') }),
      ),
    ),
    sessions: member(
      fc.array(fc.oneof({ weight: 6, arbitrary: fullSessionArb }, { weight: 1, arbitrary: anyJson }), { maxLength: 3 }),
    ),
    __proto__: anyJson,
    extra: anyJson,
  },
  { requiredKeys: ['id', 'title', 'status', 'importance', 'order', 'createdAt', 'updatedAt', 'sessions'] },
);

describe('records already in their normal form', () => {
  const now = '2026-01-01T00:00:00.000Z';
  const expectSameAsCopy = (stored: unknown, index: number) => {
    const record = JSON.parse(JSON.stringify(stored)) as Record<string, unknown>;
    const copy = normalizedCopy(JSON.parse(JSON.stringify(stored)), index, now);
    const taken = normalizeTask(record, index, now);
    expect(JSON.stringify(taken)).toBe(JSON.stringify(copy));
    expect(taken).toEqual(copy);
  };

  it('are taken as they are only when the full copy would make the very same record', () => {
    fc.assert(
      fc.property(fc.array(fullTaskArb, { maxLength: 6 }), (tasks) => tasks.forEach(expectSameAsCopy)),
      { numRuns: long ? 20_000 : 1_000 },
    );
  });

  // (The texts that are not JSON never reach normalisation.)
  const parsedTasks = hostileTexts
    .filter(([name]) => !/20,000 deep|20 MB|not UTF-8/.test(name))
    .map(([name, build]) => [name, (JSON.parse(build()) as { tasks?: unknown }).tasks] as const);
  it.each(parsedTasks)('%s: same records either way', (_name, tasks) => {
    const records = Array.isArray(tasks)
      ? tasks.filter((task) => typeof task === 'object' && task && !Array.isArray(task))
      : [];
    records.forEach(expectSameAsCopy);
  });
});

describe('group colours read from outside', () => {
  it.each([
    ['#0C66E4', '#0C66E4'],
    ['#abc', '#abc'],
    ['url(http://127.0.0.1:1/x)', '#1F845A'],
    ['red;background:url(http://127.0.0.1:1/x)', '#1F845A'],
    ['image-set("http://127.0.0.1:1/x" 1x)', '#1F845A'],
    [7, '#1F845A'],
  ])('%s is used as %s', (stored, shown) => {
    const { groups } = normalizeDocument({
      tasks: [],
      groups: [
        { id: 'a', name: 'a', color: '#000000' },
        { id: 'b', name: 'b', color: stored },
      ],
    });
    expect(groups[1]).toEqual({ id: 'b', name: 'b', color: shown });
  });
});

describe('task members holding an object where a value belongs', () => {
  it('are taken as missing, so that every view can sort and show the task', () => {
    const [task] = normalizeDocument({
      tasks: [
        {
          id: 'A',
          title: { t: 1 },
          order: { toString: null },
          status: ['done'],
          createdAt: {},
          updatedAt: [1],
          importance: 4,
          extra: { kept: true },
        },
      ],
    }).tasks;
    expect(task).toMatchObject({ id: 'A', order: 0, status: 'todo', importance: 4, extra: { kept: true } });
    expect(task.title).toBeUndefined();
    expect(task.createdAt).toMatch(/Z$/);
    expect(task.updatedAt).toBe(task.createdAt);
  });
});
