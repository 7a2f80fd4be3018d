// Tests of the normalisation and migration of read documents.
import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { defaultSettings, type Task, type VelmoraDocument } from './document';
import { migrateSubtaskSessions, normalizeDocument } from './normalize';
import { serializeDocument } from '../saving/serialize';
import { makeTask } from '../test-fixtures';

const ISO_PATTERN = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

const task = makeTask;
function legacySession(id: string, date: string, points: string[]) {
  return { id, date, points, subSessions: [] };
}

describe('normalizeDocument', () => {
  it.each([
    ['null', null],
    ['a number', 42],
    ['a text', 'velmora'],
    ['an empty object', {}],
    ['an empty array', []],
    ['tasks and groups of the wrong type', { tasks: 'x', groups: { a: 1 }, settings: null }],
  ])('gives the empty document with default settings for %s', (_name, value) => {
    expect(normalizeDocument(value)).toEqual({ version: 1, groups: [], tasks: [], settings: defaultSettings });
  });

  it('writes version 1 back and drops unknown top-level members', () => {
    const result = normalizeDocument({ version: 7, extra: true, tasks: [], groups: [] });
    expect(Object.keys(result).sort()).toEqual(['groups', 'settings', 'tasks', 'version']);
    expect(result.version).toBe(1);
    expect(JSON.parse(serializeDocument(result)).version).toBe(1);
  });

  it('fills missing task members, keeps stored nulls and unknown members', () => {
    const [first, second] = normalizeDocument({
      tasks: [
        {
          id: 'AAAAAA',
          title: 'a',
          createdAt: '2024-05-01T10:00:00.000Z',
          updatedAt: null,
          description: null,
          colour: 'x',
        },
        { id: 'BBBBBB', title: 'b', sessions: 'nope', order: 9 },
      ],
    }).tasks;
    expect(first).toMatchObject({
      parentId: null,
      description: null,
      groupId: null,
      importance: 3,
      status: 'todo',
      startDate: null,
      endDate: null,
      archived: false,
      order: 0,
      sessions: [],
      updatedAt: '2024-05-01T10:00:00.000Z',
      colour: 'x',
    });
    expect(second.order).toBe(9);
    expect(second.sessions).toEqual([]);
    expect(second.createdAt).toMatch(ISO_PATTERN);
    expect(second.updatedAt).toBe(second.createdAt);
  });

  it('keeps odd values as stored', () => {
    const [only] = normalizeDocument({
      tasks: [{ id: 'A', title: 't', status: 'later', importance: 9, parentId: 'ZZ' }],
    }).tasks;
    expect(only).toMatchObject({ status: 'later', importance: 9, parentId: 'ZZ' });
  });

  it('fills session members and keeps unknown ones', () => {
    const [only] = normalizeDocument({
      tasks: [{ id: 'A', title: 't', sessions: [{ id: 's', date: 'd', points: null, subSessions: 3, mood: 'ok' }] }],
    }).tasks;
    expect(only.sessions).toEqual([{ id: 's', date: 'd', points: [], subSessions: [], mood: 'ok' }]);
  });

  it('merges stored settings over the defaults and keeps unknown settings', () => {
    expect(normalizeDocument({ settings: { theme: 'dark', zoom: 2 } }).settings).toEqual({
      lastView: 'list',
      theme: 'dark',
      examplesSeeded: false,
      closeToTray: false,
      dueReminders: true,
      reminderTime: '09:00',
      zoom: 2,
    });
  });

  // An older file has neither member; anything the program could not have written takes the default too.
  it.each([
    [{}, true, '09:00'],
    [{ dueReminders: false, reminderTime: '18:30' }, false, '18:30'],
    [{ dueReminders: 'non', reminderTime: '7:30' }, true, '09:00'],
    [{ dueReminders: null, reminderTime: '24:00' }, true, '09:00'],
    [{ dueReminders: false, reminderTime: 930 }, false, '09:00'],
    [{ reminderTime: '23:59' }, true, '23:59'],
    [{ reminderTime: '00:00\n' }, true, '09:00'],
  ])('fills the reminder settings of %j', (stored, dueReminders, reminderTime) => {
    const { settings, version } = normalizeDocument({ version: 1, settings: stored });
    expect(settings).toMatchObject({ dueReminders, reminderTime });
    expect(version).toBe(1);
  });

  it('keeps unknown members through a load and a save', () => {
    const stored = {
      tasks: [{ id: 'A', title: 't', pinned: true }],
      groups: [{ id: 'g', name: 'n', color: '#000000', icon: 'i' }],
      settings: { zoom: 2 },
    };
    const reloaded = normalizeDocument(JSON.parse(serializeDocument(normalizeDocument(stored))));
    expect(reloaded.tasks[0]).toMatchObject({ pinned: true });
    expect(reloaded.groups[0]).toMatchObject({ icon: 'i' });
    expect(reloaded.settings).toMatchObject({ zoom: 2 });
  });

  it('keeps a stored __proto__ member as a plain member', () => {
    const [only] = normalizeDocument(JSON.parse('{"tasks":[{"id":"A","title":"t","__proto__":{"polluted":1}}]}')).tasks;
    expect(Object.getPrototypeOf(only)).toBe(Object.prototype);
    expect(serializeDocument({ ...normalizeDocument({}), tasks: [only] })).toContain('"__proto__"');
  });
});

describe('the repeat member', () => {
  const weekly = { every: 1, unit: 'week' };
  it.each([
    ['a rule', weekly, weekly],
    ['null', null, null],
    ['a rule with an unknown member', { ...weekly, note: 'x' }, { ...weekly, note: 'x' }],
    ['every 0', { every: 0, unit: 'day' }, null],
    ['every 366', { every: 366, unit: 'day' }, null],
    ['a fractional every', { every: 1.5, unit: 'day' }, null],
    ['an unknown unit', { every: 1, unit: 'hour' }, null],
    ['a text', 'weekly', null],
    ['a number', 7, null],
    ['a list', [1, 'week'], null],
  ])('stored as %s reads as %o', (_name, stored, expected) => {
    const [only] = normalizeDocument({ tasks: [{ ...task('A'), repeat: stored }] }).tasks;
    expect(only.repeat).toEqual(expected);
  });

  it('takes a well-formed record as it is, with or without a rule', () => {
    const stored = [task('A'), { ...task('B'), repeat: weekly }, { ...task('C'), repeat: null }];
    const { tasks } = normalizeDocument({ tasks: stored });
    tasks.forEach((normal, i) => expect(normal).toBe(stored[i]));
  });

  it('is not added to tasks stored without it: such a file saves back to the same text', () => {
    const text = serializeDocument(normalizeDocument({ tasks: [task('A'), task('B', 'A', { order: 1 })] }));
    const reloaded = normalizeDocument(JSON.parse(text));
    expect('repeat' in reloaded.tasks[0]).toBe(false);
    expect(serializeDocument(reloaded)).toBe(text);
  });
});

describe('migrateSubtaskSessions', () => {
  const doc = (tasks: Task[]): VelmoraDocument => ({ version: 1, tasks, groups: [], settings: defaultSettings });

  it('moves the sessions of a third-level task to its top-level ancestor, sorted by date', () => {
    const top = task('T', null, { sessions: [legacySession('t1', '2025-01-05T00:00:00.000Z', ['top'])] });
    const deep = task('D', 'M', {
      sessions: [
        legacySession('d1', '2025-01-09T00:00:00.000Z', ['late']),
        legacySession('d2', '2025-01-01T00:00:00.000Z', []),
      ],
    });
    const result = migrateSubtaskSessions(doc([deep, task('M', 'T'), top]));
    const [migratedDeep, middle, migratedTop] = result.tasks;
    expect(migratedDeep.sessions).toEqual([]);
    expect(middle.sessions).toEqual([]);
    expect(migratedTop.sessions.map((s) => s.id)).toEqual(['d2', 't1', 'd1']);
    const moved = migratedTop.sessions[2];
    expect(moved).toEqual({
      id: 'd1',
      date: '2025-01-09T00:00:00.000Z',
      points: [],
      subSessions: [{ id: expect.stringMatching(/^[0-9a-f-]{36}$/), taskId: 'D', points: ['late'] }],
    });
    expect(migratedTop.sessions[0].subSessions[0].points).toEqual([]);
  });

  it('leaves a task whose parent does not exist with its sessions', () => {
    const orphan = task('O', 'missing', { sessions: [legacySession('o', 'd', ['x'])] });
    expect(migrateSubtaskSessions(doc([orphan])).tasks[0]).toBe(orphan);
  });

  it('ends on parent links forming a cycle and loses no session', () => {
    const a = task('A', 'B', { sessions: [legacySession('a', '1', ['pa'])] });
    const b = task('B', 'A', { sessions: [legacySession('b', '2', ['pb'])] });
    const below = task('C', 'A', { sessions: [legacySession('c', '3', ['pc'])] });
    const result = migrateSubtaskSessions(doc([a, b, below]));
    const all = result.tasks.flatMap((t) => t.sessions.map((s) => s.id)).sort();
    expect(all).toEqual(['a', 'b', 'c']);
    expect(result.tasks[2].sessions).toEqual([]);
  });

  it('runs as part of the normalisation', () => {
    const result = normalizeDocument({
      tasks: [
        { id: 'P', title: 'p' },
        { id: 'C', title: 'c', parentId: 'P', sessions: [{ id: 's', date: 'd', points: ['x'] }] },
      ],
    });
    expect(result.tasks[0].sessions).toHaveLength(1);
    expect(result.tasks[1].sessions).toEqual([]);
  });
});

// Arbitrary JSON, plus documents shaped enough to reach the tree walks (parent links among a few IDs).
const ids = ['A', 'B', 'C', 'D'];
const shapedTask = fc.record(
  {
    id: fc.constantFrom(...ids),
    parentId: fc.option(fc.constantFrom(...ids, 'Z'), { nil: null }),
    title: fc.string(),
    sessions: fc.oneof(
      fc.jsonValue(),
      fc.array(fc.record({ id: fc.string(), date: fc.string(), points: fc.jsonValue(), subSessions: fc.jsonValue() })),
    ),
  },
  { requiredKeys: ['id'] },
);
const shapedDocument = fc.record(
  {
    version: fc.jsonValue(),
    tasks: fc.array(fc.oneof(shapedTask, fc.jsonValue())),
    groups: fc.jsonValue(),
    settings: fc.jsonValue(),
  },
  { requiredKeys: [] },
);

describe('normalisation of arbitrary input', () => {
  it('never throws, gives a well-formed document and serialises as JSON.stringify does', () => {
    fc.assert(
      fc.property(fc.oneof(fc.jsonValue(), shapedDocument), (value) => {
        const result = normalizeDocument(JSON.parse(JSON.stringify(value ?? null)));
        expect(Object.keys(result).sort()).toEqual(['groups', 'settings', 'tasks', 'version']);
        for (const t of result.tasks) {
          expect(Array.isArray(t.sessions)).toBe(true);
          for (const s of t.sessions) expect(Array.isArray(s.points) && Array.isArray(s.subSessions)).toBe(true);
        }
        expect(serializeDocument(result)).toBe(JSON.stringify(result, null, 2));
      }),
      { numRuns: 300 },
    );
  });
});
