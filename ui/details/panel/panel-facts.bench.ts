// The tree work the details panel redoes after every change of the task list, at 10,000 tasks.
// Run: npx vitest bench --run details/panel/panel-facts
import { bench, describe } from 'vitest';
import type { Task } from '../../core/document/document';
import { panelFacts } from './panel-facts';
import { makeTask } from '../../core/test-fixtures';

// 1,000 projects of 10 tasks each, three levels deep.
const tasks: Task[] = [];
for (let p = 0; p < 1000; p++) {
  const top = makeTask(`P${p}`, null, { order: p });
  tasks.push(top);
  for (let c = 0; c < 3; c++) {
    const child = makeTask(`P${p}C${c}`, top.id, { order: c });
    tasks.push(child, makeTask(`P${p}C${c}a`, child.id), makeTask(`P${p}C${c}b`, child.id, { order: 1 }));
  }
}

// Each call sees a new array, as after a change: one task's importance, or one task's title.
let serial = 0;
const changed = (patch: (n: number) => Partial<Task>) => {
  const next = tasks.slice();
  next[7000] = { ...next[7000], ...patch(++serial) };
  return next;
};

describe(`details panel facts at ${tasks.length} tasks`, () => {
  bench(
    'top-level task, importance changed elsewhere',
    () =>
      void panelFacts(
        changed((n) => ({ importance: 1 + (n % 5) })),
        tasks[5000],
      ),
  );
  bench(
    'deepest sub-task, importance changed elsewhere',
    () =>
      void panelFacts(
        changed((n) => ({ importance: 1 + (n % 5) })),
        tasks[5003],
      ),
  );
  bench(
    'top-level task, title changed elsewhere',
    () =>
      void panelFacts(
        changed((n) => ({ title: `Titre ${n}` })),
        tasks[5000],
      ),
  );
});
