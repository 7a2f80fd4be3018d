// Pure functions over the flat task array: sibling order, children, descendants, ancestors, task
// paths, session counts, the flattened tree. Every walk stops on stored parent links that loop
// or lead nowhere, since documents read from outside are not checked.
import type { Task } from './document';

export type TaskMap = ReadonlyMap<string, Task>;

export interface TreeEntry {
  task: Task;
  depth: number;
}

const MAX_ANCESTORS = 100;
const MAX_DEPTH = 50;

export function indexById<T extends { id: string }>(records: readonly T[]): Map<string, T> {
  const map = new Map<string, T>();
  for (const record of records) map.set(record.id, record);
  return map;
}

export function compareSiblings(a: Task, b: Task): number {
  const byOrder = a.order - b.order;
  if (byOrder !== 0 && !Number.isNaN(byOrder)) return byOrder;
  return a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : 0;
}

// Parent ID -> children in sibling order. Top-level tasks are in no list.
export function childrenByParent(tasks: readonly Task[]): Map<string, Task[]> {
  const children = new Map<string, Task[]>();
  for (const task of tasks) {
    if (task.parentId === null) continue;
    const list = children.get(task.parentId);
    if (list) list.push(task);
    else children.set(task.parentId, [task]);
  }
  for (const list of children.values()) list.sort(compareSiblings);
  return children;
}

export function moveInList(ids: readonly string[], movedId: string, targetId: string, after: boolean): string[] {
  const rest = ids.filter((id) => id !== movedId);
  const at = rest.indexOf(targetId);
  if (at < 0) return ids.slice();
  rest.splice(after ? at + 1 : at, 0, movedId);
  return rest;
}

export function descendantIds(taskId: string, tasks: readonly Task[]): string[] {
  return descendantsIn(taskId, childrenByParent(tasks));
}

// Same walk over a children map the caller already holds.
export function descendantsIn(taskId: string, children: ReadonlyMap<string, Task[]>): string[] {
  const result: string[] = [];
  const seen = new Set<string>();
  const stack = [taskId];
  while (stack.length > 0) {
    const id = stack.pop()!;
    for (const child of children.get(id) ?? []) {
      if (seen.has(child.id) || child.id === taskId) continue;
      seen.add(child.id);
      result.push(child.id);
      stack.push(child.id);
    }
  }
  return result;
}

// Top-level ancestor first, immediate parent last; at most 100 entries.
export function ancestorsOf(task: Task, byId: TaskMap): Task[] {
  const reversed: Task[] = [];
  const seen = new Set<string>();
  let parent = task.parentId === null ? undefined : byId.get(task.parentId);
  while (parent !== undefined && reversed.length < MAX_ANCESTORS && !seen.has(parent.id)) {
    reversed.push(parent);
    seen.add(parent.id);
    parent = parent.parentId === null ? undefined : byId.get(parent.parentId);
  }
  return reversed.reverse();
}

// The top-level ancestor of any task, the task itself when it has none.
export function topLevelAncestor(task: Task, byId: TaskMap): Task {
  return ancestorsOf(task, byId)[0] ?? task;
}

export function taskPath(task: Task, byId: TaskMap): string[] {
  return [...ancestorsOf(task, byId).map((ancestor) => ancestor.id), task.id];
}

export function sessionCountOf(task: Task, byId: TaskMap): number {
  if (task.parentId === null) return task.sessions.length;
  const top = ancestorsOf(task, byId)[0];
  if (top === undefined) return 0;
  let count = 0;
  for (const session of top.sessions) {
    for (const subSession of session.subSessions) if (subSession.taskId === task.id) count++;
  }
  return count;
}

export function flattenTree(tasks: readonly Task[]): TreeEntry[] {
  const children = childrenByParent(tasks);
  const entries: TreeEntry[] = [];
  // Each record once: tasks sharing an ID would otherwise reach each other again at every level,
  // doubling the walk at each of its 50 levels.
  const emitted = new Set<Task>();
  const emit = (task: Task, depth: number) => {
    if (emitted.has(task)) return;
    emitted.add(task);
    entries.push({ task, depth });
    if (depth >= MAX_DEPTH) return;
    for (const child of children.get(task.id) ?? []) emit(child, depth + 1);
  };
  for (const top of topLevelTasks(tasks)) emit(top, 0);
  return entries;
}

export function topLevelTasks(tasks: readonly Task[]): Task[] {
  return tasks.filter((task) => task.parentId === null).sort(compareSiblings);
}

export function nextOrder(tasks: readonly Task[], parentId: string | null): number {
  let highest = -1;
  for (const task of tasks) if (task.parentId === parentId && task.order > highest) highest = task.order;
  return highest + 1;
}
