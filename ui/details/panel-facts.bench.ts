// The tree work the details panel redoes after every change of the task list, at 10,000 tasks.
// Run: npx vitest bench --run details/panel-facts
import { bench, describe } from 'vitest';
import type { Task } from '../core/document';
import { panelFacts } from './panel-facts';
import { makeTask } from './test-fixtures';

// 1,000 projects of 10 tasks each, three levels deep.
const tasks: Task[] = [];
for (let p = 0; p < 1000; p++) {
  const top = makeTask(`P${p}`, { order: p });
  tasks.push(top);
  for (let c = 0; c < 3; c++) {
    const child = makeTask(`P${p}C${c}`, { parentId: top.id, order: c });
    tasks.push(child, makeTask(`P${p}C${c}a`, { parentId: child.id }), makeTask(`P${p}C${c}b`, { parentId: child.id, order: 1 }));
  }
}

describe(`details panel facts at ${tasks.length} tasks`, () => {
  bench('top-level task', () => void panelFacts(tasks, tasks[5000]));
  bench('deepest sub-task', () => void panelFacts(tasks, tasks[5003]));
});
