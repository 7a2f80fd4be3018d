// The task index carried from change to change must not keep the arrays of past changes alive: an
// undo history is capped, the memory of a long session must be too.
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import type { Task } from '../document/document';
import { makeTask } from '../test-fixtures';
import { diffTasks } from './task-delta';
import { carryTaskIndex, taskIndex } from './task-index';

setFlagsFromString('--expose-gc');
const gc = runInNewContext('gc') as () => void;

// The next array with one task's title changed, carried as the store carries it.
function changedOnce(tasks: readonly Task[], step: number): readonly Task[] {
  const next = tasks.map((task, at) => (at === step % tasks.length ? { ...task, title: `Titre ${step}` } : task));
  carryTaskIndex(tasks, next, diffTasks(tasks, next));
  const { active } = taskIndex(next);
  expect(active.tasks.length + active.roots.length).toBeGreaterThan(0); // the lists are carried when read
  return next;
}

describe('the carried task index', () => {
  it('keeps no past array or list alive after a few changes', async () => {
    let tasks: readonly Task[] = Array.from({ length: 6 }, (_, i) => makeTask(`T${i}`));
    const past = (() => {
      const { active } = taskIndex(tasks);
      return [new WeakRef(tasks), new WeakRef(active.tasks), new WeakRef(active.roots)];
    })();
    for (let step = 0; step < 4; step++) tasks = changedOnce(tasks, step);
    await new Promise((done) => setTimeout(done, 0)); // weak references are held to the end of a job
    gc();
    expect(past.map((list) => list.deref())).toEqual([undefined, undefined, undefined]);
    expect(taskIndex(tasks).active.tasks).toHaveLength(6);
  });
});
