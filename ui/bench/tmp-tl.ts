import { makeTask } from '../core/test-fixtures';
import type { Task } from '../core/document';
import { taskIndex } from '../views/task-index';
import { buildTimeline } from '../views/timeline-geometry';
const day = (n: number) => new Date(Date.UTC(2026, 0, 1) + n * 86_400_000).toISOString().slice(0, 10);
const tasks: Task[] = [];
for (let r = 0; tasks.length < 100000; r++) {
  const id = r.toString(16).toUpperCase().padStart(6, '0');
  tasks.push(makeTask(id, null, { order: r, startDate: day(r % 300) }));
  for (let c = 0; c < 9; c++) tasks.push(makeTask(`S${r}x${c}`, id, { order: c, startDate: c % 2 ? day((r + c) % 330) : null }));
}
let cur = tasks;
for (let i = 0; i < 8; i++) {
  const idx = taskIndex(cur);
  const t = performance.now();
  buildTimeline(idx.active.roots, idx.active.childrenOf, false, 20500);
  console.log('timeline', (performance.now() - t).toFixed(1));
  const k = (i * 7919) % cur.length;
  cur = cur.map((x, j) => (j === k ? { ...x, status: 'done' as const } : x));
}
