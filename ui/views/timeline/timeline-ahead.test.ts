// The timeline's layout made ahead in idle steps must be the one the view lays out itself, found by
// the view as is, and must not keep a past state's layout alive once a newer state is prepared.
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import type { Task } from '../../core/document/document';
import { taskIndex } from '../../core/derived/task-index';
import { makeTask } from '../../core/test-fixtures';
import { layoutTasks } from './timeline-geometry';
import { carriedLayout, layingOut } from './timeline-layout';

setFlagsFromString('--expose-gc');
const gc = runInNewContext('gc') as () => void;

// Roots dated out of document order, with dated and undated children and a grandchild.
function forest(roots: number, name = 'R'): Task[] {
  const tasks: Task[] = [];
  for (let r = 0; r < roots; r++) {
    const day = `2026-0${1 + ((r * 5) % 9)}-1${r % 10}`;
    const id = `${name}${r}`;
    tasks.push(makeTask(id, null, { order: r, startDate: r % 4 === 3 ? null : day, endDate: null }));
    tasks.push(makeTask(`${id}a`, id, { order: 1, startDate: day, endDate: `2026-10-0${1 + (r % 9)}` }));
    tasks.push(makeTask(`${id}b`, id, { order: 0 }));
    tasks.push(makeTask(`${id}b1`, `${id}b`, { startDate: '2026-02-02', endDate: null }));
  }
  return tasks;
}

function prepare(tasks: readonly Task[], stopAfter = Infinity) {
  const { roots, childrenOf } = taskIndex(tasks).active;
  const work = layingOut(roots, childrenOf);
  let steps = 0;
  for (let step = work.next(); ; step = work.next(), steps++) {
    if (step.done) return { placed: step.value, steps, roots, childrenOf };
    if (steps >= stopAfter) {
      work.return(undefined);
      return { placed: undefined, steps, roots, childrenOf };
    }
  }
}

const changes: [string, (tasks: Task[]) => Task[]][] = [
  ['a title', (ts) => ts.map((t) => (t.id === 'R2a' ? { ...t, title: 'Autre' } : t))],
  ["a root's status", (ts) => ts.map((t) => (t.id === 'R2' ? { ...t, status: 'done' } : t))],
  ['a date that moves a root', (ts) => ts.map((t) => (t.id === 'R1' ? { ...t, startDate: '2025-12-01' } : t))],
  [
    'a date that undates a child',
    (ts) => ts.map((t) => (t.id === 'R3a' ? { ...t, startDate: null, endDate: null } : t)),
  ],
  ['a root added', (ts) => [...ts, makeTask('N', null, { startDate: '2026-03-03' })]],
  ['a child removed', (ts) => ts.filter((t) => t.id !== 'R4b1')],
];

describe('the timeline laid out ahead', () => {
  it.each(changes)('is the layout the view would make, after %s', (_, change) => {
    const first = prepare(forest(8));
    expect(first.placed).toEqual(layoutTasks(first.roots, first.childrenOf, false));
    expect(carriedLayout(first.roots, first.childrenOf, false)).toBe(first.placed);

    const next = prepare(change(forest(8)));
    const laidOut = layoutTasks(next.roots, next.childrenOf, false);
    expect(next.placed).toEqual(laidOut);
    expect(next.placed!.planned.every((entry, i) => entry.task === laidOut.planned[i].task)).toBe(true);
    expect(carriedLayout(next.roots, next.childrenOf, false)).toBe(next.placed);
  });

  it('lays out one tree per step when nothing is carried', () => {
    const { placed, steps, roots, childrenOf } = prepare(forest(5, 'F'));
    expect(steps).toBe(5);
    expect(placed).toEqual(layoutTasks(roots, childrenOf, false));
    expect(carriedLayout(roots, childrenOf, false)).toBe(placed);
  });

  it('leaves the layout to the view when an ID repeats', () => {
    const tasks = [...forest(3), makeTask('R1a', 'R0')];
    const { placed, roots, childrenOf } = prepare(tasks);
    expect(placed).toBeUndefined();
    expect(carriedLayout(roots, childrenOf, false)).toEqual(layoutTasks(roots, childrenOf, false));
  });

  it.each([
    ['made', Infinity],
    ['left half made', 2],
  ])('keeps no past state alive once the next state is %s', async (_, stopAfter) => {
    const past = (() => {
      const { placed } = prepare(forest(6));
      return new WeakRef(placed!);
    })();
    const now = prepare(
      forest(6).map((t) => (t.id === 'R0' ? { ...t, startDate: '2027-01-01' } : t)),
      stopAfter,
    );
    await new Promise((done) => setTimeout(done, 0)); // weak references are held to the end of a job
    gc();
    expect(past.deref()).toBeUndefined();
    expect(now.roots.length).toBe(6);
  });
});
