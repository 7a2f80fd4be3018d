// Maps derived from a task array, built once per array: the document is a value, so an unchanged
// array means unchanged maps, and every component asking for them gets the same objects.
import type { Task } from './document';
import { memoByIdentity } from './memo';
import { indexById } from './tree';

/** Every task by id, archived or not. */
export const tasksById: (tasks: readonly Task[]) => Map<string, Task> = memoByIdentity(
  (tasks: readonly Task[]) => indexById(tasks),
  { keep: 'each' },
);

/** The lower-cased title and description of a task, kept for as long as the task record lives. */
export const searchTextOf: (task: Task) => { title: string; description: string } = memoByIdentity(
  (task: Task) => ({ title: String(task.title ?? '').toLowerCase(), description: String(task.description ?? '').toLowerCase() }),
  { keep: 'each' },
);
