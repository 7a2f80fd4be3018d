// The history keeps older entries as differences between task arrays; every document it hands back
// must be the one it was given, record for record.
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { Task, VelmoraDocument } from '../document/document';
import { History, HISTORY_LIMIT } from './history';
import { applyDelta, diffTasks, rebuiltAt, rebuiltRecords, reversedDelta } from '../derived/task-delta';
import { makeDocument, makeTask } from '../test-fixtures';

let serial = 0;
const fresh = (id = `N${++serial}`) => makeTask(id, null, { title: `t${serial}` });

// What actions do to an array: rebuild records, add, remove, reorder, replace it all.
type Edit = { kind: 'rebuild' | 'add' | 'remove' | 'removeAdd' | 'shuffle' | 'replaceAll'; at: number; n: number };
const editArb: fc.Arbitrary<Edit> = fc.record({
  kind: fc.constantFrom('rebuild', 'rebuild', 'add', 'remove', 'removeAdd', 'shuffle', 'replaceAll'),
  at: fc.nat(),
  n: fc.integer({ min: 1, max: 5 }),
});

function edited(tasks: readonly Task[], { kind, at, n }: Edit): Task[] {
  const k = tasks.length === 0 ? 0 : at % tasks.length;
  switch (kind) {
    case 'rebuild':
      return tasks.map((t, i) => ((i - k + tasks.length) % tasks.length < n ? { ...t, title: `${t.title}!` } : t));
    case 'add':
      return [...tasks.slice(0, k), ...Array.from({ length: n }, () => fresh()), ...tasks.slice(k)];
    case 'remove':
      return tasks.filter((_, i) => i < k || i >= k + n);
    case 'removeAdd':
      return [...tasks.filter((_, i) => i !== k), fresh()];
    case 'shuffle':
      return [...tasks].sort((a, b) => ((a.id.charCodeAt(1) * (at + 1)) % 7) - ((b.id.charCodeAt(1) * (at + 1)) % 7));
    case 'replaceAll':
      return tasks.map((t) => ({ ...t }));
  }
}

const sameRecords = (a: readonly Task[], b: readonly Task[]) => a.length === b.length && a.every((t, i) => t === b[i]);
const start = () => Array.from({ length: 30 }, (_, i) => fresh(`S${i}`));

describe('task array differences', () => {
  it('give back the target record for record from any edit of the base, and the base once reversed', () => {
    fc.assert(
      fc.property(fc.array(editArb, { minLength: 1, maxLength: 4 }), (edits) => {
        const base = start();
        const target = edits.reduce(edited, base);
        const delta = diffTasks(base, target);
        expect(sameRecords(applyDelta(base, delta), target)).toBe(true);
        expect(sameRecords(applyDelta(target, reversedDelta(base, delta)), base)).toBe(true);
      }),
    );
  });

  it('hold only the rebuilt records, and name them when nothing else changed', () => {
    const base = start();
    const target = edited(base, { kind: 'rebuild', at: 28, n: 3 }); // 28, 29 and 0
    const delta = diffTasks(base, target);
    expect(delta.kind === 'script' && delta.records).toEqual([target[0], target[28], target[29]]);
    expect(
      rebuiltRecords(delta, base)!.map(({ at, before, after }) => [at, before === base[at], after === target[at]]),
    ).toEqual([
      [0, true, true],
      [28, true, true],
      [29, true, true],
    ]);
    expect(applyDelta(base, diffTasks(base, base))).toBe(base);
    for (const kind of ['add', 'remove', 'shuffle'] as const) {
      expect(rebuiltRecords(diffTasks(base, edited(base, { kind, at: 3, n: 2 })), base), kind).toBeNull();
    }
  });
});

// Where two arrays of the same length hold different records.
const placesOf = (a: readonly Task[], b: readonly Task[]) => a.flatMap((task, i) => (task === b[i] ? [] : [i]));

describe('a difference made from the rebuilt places', () => {
  const base = start();
  const rebuiltAtPlaces = (places: number[]) => base.map((t, i) => (places.includes(i) ? { ...t, title: '!' } : t));
  it.each([
    { name: 'nothing rebuilt', places: [] },
    { name: 'the first record', places: [0] },
    { name: 'the last record', places: [29] },
    { name: 'two side by side', places: [4, 5] },
    { name: 'scattered', places: [0, 7, 8, 20, 29] },
    { name: 'more than half', places: Array.from({ length: 20 }, (_, i) => i) },
  ])('is the one the arrays give, both ways: $name', ({ places }) => {
    const target = rebuiltAtPlaces(places);
    const found = diffTasks(base, target);
    expect(rebuiltAt(base, target, places)).toEqual(found);
    expect(sameRecords(applyDelta(target, reversedDelta(base, found)), base)).toBe(true);
    // Undone, it is known again as records rebuilt in place.
    expect(reversedDelta(base, found)).toEqual(diffTasks(target, base));
  });
});

describe('history kept as differences', () => {
  // `told`: the change's difference is made from the places it rebuilt, when it only rebuilt records.
  type Op = { op: 'change'; edit: Edit; told: boolean } | { op: 'undo' } | { op: 'redo' };
  const opArb: fc.Arbitrary<Op> = fc.oneof(
    {
      weight: 3,
      arbitrary: fc
        .record({ edit: editArb, told: fc.boolean() })
        .map((change) => ({ op: 'change' as const, ...change })),
    },
    { weight: 2, arbitrary: fc.constant({ op: 'undo' as const }) },
    { weight: 1, arbitrary: fc.constant({ op: 'redo' as const }) },
  );

  it('hands back the documents a stack of whole documents would, the one just pushed as it was', () => {
    fc.assert(
      fc.property(fc.array(opArb, { maxLength: 150 }), (ops) => {
        const history = new History();
        const undoModel: VelmoraDocument[] = [];
        const redoModel: VelmoraDocument[] = [];
        let current = makeDocument(start());
        let lastPushed: VelmoraDocument[] | null = null; // the stack whose newest entry went in as it is
        for (const step of ops) {
          if (step.op === 'change') {
            const next = { ...current, tasks: edited(current.tasks, step.edit) };
            const told = step.told && step.edit.kind === 'rebuild';
            const tasks = told
              ? rebuiltAt(current.tasks, next.tasks, placesOf(current.tasks, next.tasks))
              : diffTasks(current.tasks, next.tasks);
            history.record(current, next.tasks, tasks);
            undoModel.push(current);
            if (undoModel.length > HISTORY_LIMIT) undoModel.shift();
            redoModel.length = 0;
            current = next;
            lastPushed = undoModel;
            continue;
          }
          const [from, to] = step.op === 'undo' ? [undoModel, redoModel] : [redoModel, undoModel];
          const expected = from.pop();
          const restored = step.op === 'undo' ? history.takeUndo(current) : history.takeRedo(current);
          if (expected === undefined) {
            expect(restored).toBeUndefined();
            lastPushed = null;
            continue;
          }
          const got = restored!.document;
          if (restored!.tasks) expect(sameRecords(applyDelta(current.tasks, restored!.tasks), got.tasks)).toBe(true);
          expect(sameRecords(got!.tasks, expected.tasks)).toBe(true);
          if (lastPushed === from) expect(got!.tasks).toBe(expected.tasks);
          expect(got!.groups).toBe(expected.groups);
          to.push(current);
          lastPushed = to;
          current = got!;
        }
        // Unwinding the whole undo stack gives every earlier document, record for record.
        while (undoModel.length > 0) {
          const expected = undoModel.pop()!;
          const got = history.takeUndo(current)!.document;
          expect(sameRecords(got.tasks, expected.tasks)).toBe(true);
          current = got;
        }
        expect(history.takeUndo(current)).toBeUndefined();
      }),
      { numRuns: 60 },
    );
  });
});

describe('undo and redo after changes that only rebuilt records', () => {
  it('hand back the difference from the current document as rebuilt records, down and up the history', () => {
    const history = new History();
    let current = makeDocument(start());
    const states = [current];
    for (let i = 0; i < 5; i++) {
      const next = { ...current, tasks: edited(current.tasks, { kind: 'rebuild', at: i * 7, n: 2 }) };
      history.record(current, next.tasks, rebuiltAt(current.tasks, next.tasks, placesOf(current.tasks, next.tasks)));
      states.push((current = next));
    }
    const walk = (take: () => ReturnType<History['takeUndo']>, expected: VelmoraDocument) => {
      const restored = take()!;
      expect(restored.tasks?.kind).toBe('script');
      expect(sameRecords(applyDelta(current.tasks, restored.tasks!), expected.tasks)).toBe(true);
      expect(rebuiltRecords(restored.tasks!, current.tasks)).not.toBeNull(); // the task index carries it over
      current = { ...restored.document, settings: current.settings };
    };
    for (let i = 4; i >= 0; i--) walk(() => history.takeUndo(current), states[i]);
    for (let i = 1; i <= 5; i++) walk(() => history.takeRedo(current), states[i]);
    for (let i = 4; i >= 2; i--) walk(() => history.takeUndo(current), states[i]);
  });
});
