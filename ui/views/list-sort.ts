// Sorting and row building of the list view. Each level of the tree is sorted on its own, so
// sub-tasks always stay directly under their parent.
import type { Group, Task } from '../core/document';

export type SortKey = 'manual' | 'title' | 'status' | 'group' | 'importance' | 'startDate' | 'endDate';

export interface Sort {
  key: SortKey;
  dir: 1 | -1;
}

export const MANUAL_SORT: Sort = { key: 'manual', dir: 1 };

// Sorts after every real text: missing groups and dates come last ascending, first descending.
const LAST = '\uffff';
const statusRank: Record<string, number> = { todo: 0, inprogress: 1, done: 2 };

export function sortValue(task: Task, key: SortKey, groups: ReadonlyMap<string, Group>): number | string {
  switch (key) {
    case 'manual': return task.order;
    case 'title': return String(task.title ?? '').toLowerCase();
    case 'status': return statusRank[task.status] ?? 3;
    case 'importance': return task.importance;
    case 'group': {
      const name = task.groupId === null ? '' : groups.get(task.groupId)?.name ?? '';
      return name ? name.toLowerCase() : LAST;
    }
    case 'startDate': return task.startDate || LAST;
    case 'endDate': return task.endDate || LAST;
  }
}

/** Plain comparison (numbers numerically, texts by code unit) times the direction; ties by age. */
export function sortTasks(tasks: readonly Task[], sort: Sort, groups: ReadonlyMap<string, Group>): Task[] {
  const keyed = tasks.map((task) => ({ task, value: sortValue(task, sort.key, groups) }));
  keyed.sort((a, b) => {
    if (a.value < b.value) return -sort.dir;
    if (a.value > b.value) return sort.dir;
    return a.task.createdAt < b.task.createdAt ? -1 : a.task.createdAt > b.task.createdAt ? 1 : 0;
  });
  return keyed.map((k) => k.task);
}

/** Clicking the sorted column reverses it; another column becomes the key, ascending. */
export function nextSort(current: Sort, key: SortKey): Sort {
  return current.key === key ? { key, dir: current.dir === 1 ? -1 : 1 } : { key, dir: 1 };
}

export interface ListRow {
  task: Task;
  depth: number;
}

/** Depth-first rows: each visible task, then its children when expanded (never in flat mode). */
export function buildRows(
  visible: readonly Task[],
  childrenOf: ReadonlyMap<string, Task[]>,
  expanded: ReadonlySet<string>,
  flat: boolean,
  sort: Sort,
  groups: ReadonlyMap<string, Group>,
): ListRow[] {
  const rows: ListRow[] = [];
  const seen = new Set<string>(); // stored parent links may loop
  const emit = (tasks: readonly Task[], depth: number) => {
    for (const task of sortTasks(tasks, sort, groups)) {
      if (seen.has(task.id)) continue;
      seen.add(task.id);
      rows.push({ task, depth });
      const children = childrenOf.get(task.id);
      if (!flat && children && expanded.has(task.id)) emit(children, depth + 1);
    }
  };
  emit(visible, 0);
  return rows;
}
