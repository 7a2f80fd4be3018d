// Maps derived from a task array, built once per array: the document is a value, so an unchanged
// array means unchanged maps, and every component asking for them gets the same objects.
import type { Task } from './document';
import { indexById } from './tree';

const byIdCache = new WeakMap<readonly Task[], Map<string, Task>>();

/** Every task by id, archived or not. */
export function tasksById(tasks: readonly Task[]): Map<string, Task> {
  let map = byIdCache.get(tasks);
  if (!map) {
    map = indexById(tasks);
    byIdCache.set(tasks, map);
  }
  return map;
}

const searchTextCache = new WeakMap<Task, { title: string; description: string }>();

/** The lower-cased title and description of a task, kept for as long as the task record lives. */
export function searchTextOf(task: Task): { title: string; description: string } {
  let text = searchTextCache.get(task);
  if (!text) {
    text = { title: String(task.title ?? '').toLowerCase(), description: String(task.description ?? '').toLowerCase() };
    searchTextCache.set(task, text);
  }
  return text;
}
