// Sorting and row building of the list view. Each level of the tree is sorted on its own, so
// sub-tasks always stay directly under their parent.
import type { Group, Task } from '../../core/document/document';
import { diffTasks, rebuiltRecords } from '../../core/derived/task-delta';
import type { Derivation } from '../../core/derived/derivation';
import { rebuiltInList } from '../../core/derived/task-index';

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
    case 'manual':
      return task.order;
    case 'title':
      return String(task.title ?? '').toLowerCase();
    case 'status':
      return statusRank[task.status] ?? 3;
    case 'importance':
      return task.importance;
    case 'group': {
      const name = task.groupId === null ? '' : (groups.get(task.groupId)?.name ?? '');
      return name ? name.toLowerCase() : LAST;
    }
    case 'startDate':
      return task.startDate || LAST;
    case 'endDate':
      return task.endDate || LAST;
  }
}

// Plain comparison (numbers numerically, texts by code unit) times the direction; ties by age.
export function sortTasks(tasks: readonly Task[], sort: Sort, groups: ReadonlyMap<string, Group>): Task[] {
  return sortKeyed(tasks, sort, groups).map((k) => k.task);
}

// The tasks in sorted order, each with its place in `tasks` (ties then keep that order).
function sortKeyed(tasks: readonly Task[], sort: Sort, groups: ReadonlyMap<string, Group>) {
  const keyed = tasks.map((task, place) => ({ task, place, value: sortValue(task, sort.key, groups) }));
  return keyed.sort((a, b) => {
    if (a.value < b.value) return -sort.dir;
    if (a.value > b.value) return sort.dir;
    return a.task.createdAt < b.task.createdAt ? -1 : a.task.createdAt > b.task.createdAt ? 1 : 0;
  });
}

// Clicking the sorted column reverses it; another column becomes the key, ascending.
export function nextSort(current: Sort, key: SortKey): Sort {
  return current.key === key ? { key, dir: current.dir === 1 ? -1 : 1 } : { key, dir: 1 };
}

export interface ListRow {
  task: Task;
  depth: number;
}

// Depth-first rows: each visible task, then its children when expanded (never in flat mode). A search
// (flat) lists tasks of `searched`, the section's tasks in document order, whose sorted order and rows
// are then taken from the section's own (see `searchOrder`) instead of being made again. With one row
// per visible task (flat, or nothing expanded), the rows are the sorted top level's own, carried with it.
export function buildRows(
  visible: readonly Task[],
  childrenOf: ReadonlyMap<string, Task[]>,
  expanded: ReadonlySet<string>,
  flat: boolean,
  sort: Sort,
  groups: ReadonlyMap<string, Group>,
  searched?: readonly Task[],
): ListRow[] {
  const top = sortedTop(visible, sort, groups, flat ? searched : undefined);
  const topRows = flat || expanded.size === 0 ? rowsOf(top) : undefined;
  if (topRows) {
    kept.set(topRows, top);
    return topRows;
  }
  const rows: ListRow[] = [];
  const seen = new Set<string>(); // stored parent links may loop
  kept.set(rows, top);
  const emit = (tasks: readonly Task[], depth: number) => {
    for (const task of depth === 0 ? top.output : sortTasks(tasks, sort, groups)) {
      if (seen.has(task.id)) continue;
      seen.add(task.id);
      rows.push({ task, depth });
      if (flat || !expanded.has(task.id)) continue; // a search lists thousands of rows: no look-ups for them
      const children = childrenOf.get(task.id);
      if (children) emit(children, depth + 1);
    }
  };
  emit(visible, 0);
  return rows;
}

// The sorted top level is carried from one array of visible tasks to the next: when the change only
// rebuilt records whose sort value and creation time stayed, each takes its predecessor's place.
// Kept alive by the rows built from it, and otherwise only weakly, so no past state's list stays.
export interface TopSort {
  input: readonly Task[];
  sort: Sort;
  groups: ReadonlyMap<string, Group>;
  output: Task[];
  from: Int32Array; // the place in `input` of each task of `output`
  at?: Map<string, number> | null; // id -> place in output, made when first needed; null when IDs repeat
  rows?: ListRow[]; // flat rows of `output`, one per task, when no ID repeats among them (see `rowsOf`)
}

const kept = new WeakMap<ListRow[], TopSort>();

// The sorted top level of the list, whichever way it was made.
export const listOrder: Derivation<
  { visible: readonly Task[]; sort: Sort; groups: ReadonlyMap<string, Group> },
  Task[]
> = {
  name: 'list order',
  fromNothing: ({ visible, sort, groups }) => sortTasks(visible, sort, groups),
  carried: ({ visible, sort, groups }) => sortedTop(visible, sort, groups).output,
};
let lastTop: WeakRef<TopSort> | undefined;

function sortedTop(
  input: readonly Task[],
  sort: Sort,
  groups: ReadonlyMap<string, Group>,
  searched?: readonly Task[],
): TopSort {
  const last = lastTop?.deref();
  const top =
    last && last.sort === sort && last.groups === groups
      ? last.input === input
        ? last
        : input.length < last.input.length
          ? keptOf(last, input)
          : input.length === last.input.length
            ? carriedTop(last, input)
            : undefined
      : undefined;
  const result = top ?? (searched && fromSection(searched, input, sort, groups)) ?? freshTop(input, sort, groups);
  lastTop = new WeakRef(result);
  return result;
}

function freshTop(input: readonly Task[], sort: Sort, groups: ReadonlyMap<string, Group>): TopSort {
  const keyed = sortKeyed(input, sort, groups);
  return { input, sort, groups, output: keyed.map((k) => k.task), from: Int32Array.from(keyed, (k) => k.place) };
}

// One flat row per task of the sorted top level, made once and then carried with it; none when IDs repeat.
function rowsOf(top: TopSort): ListRow[] | undefined {
  if (!top.rows && placesOf(top) !== null) top.rows = top.output.map((task) => ({ task, depth: 0 }));
  return top.rows;
}

function placesOf(top: TopSort): Map<string, number> | null {
  if (top.at === undefined) {
    const at = new Map(top.output.map((task, i) => [task.id, i]));
    top.at = at.size === top.output.length ? at : null;
  }
  return top.at;
}

// The tasks of `input` in the order of `whole`, when `input` is a subsequence of its input, with their rows:
// sorting a subsequence gives the whole output less the tasks left out, since ties keep input order (a
// search typed further keeps some of the tasks it showed, in the same order). By places, with no look-up
// per task: each task of the whole input gets its place in `input`, if kept.
function keptOf(whole: TopSort, input: readonly Task[]): TopSort | undefined {
  const placeIn = new Int32Array(whole.input.length);
  let j = 0;
  for (let i = 0; i < whole.input.length; i++) placeIn[i] = whole.input[i] === input[j] ? j++ : -1;
  if (j !== input.length) return undefined;
  if (input.length === whole.input.length) return { ...whole, input };
  const output: Task[] = [];
  const from = new Int32Array(input.length);
  const rows: ListRow[] | undefined = whole.rows && [];
  // The rows, when made, stand one per task of the output, in its order.
  for (let k = 0; k < whole.output.length; k++) {
    const place = placeIn[whole.from[k]];
    if (place < 0) continue;
    from[output.length] = place;
    output.push(whole.output[k]);
    rows?.push(whole.rows![k]);
  }
  return { input, sort: whole.sort, groups: whole.groups, output, from, rows };
}

// A search's matches are a subsequence of the section's tasks (the search goes through them in order).
// The section's order is sorted here only when the matches are most of it; otherwise only when made ahead.
function fromSection(
  searched: readonly Task[],
  input: readonly Task[],
  sort: Sort,
  groups: ReadonlyMap<string, Group>,
): TopSort | undefined {
  const section = searchOrder(searched, sort, groups, input.length * 2 >= searched.length);
  if (!section) return undefined;
  return input === section.input ? section : keptOf(section, input);
}

function carriedTop(last: TopSort, input: readonly Task[]): TopSort | undefined {
  const at = placesOf(last);
  if (at === null) return undefined;
  const rebuilt = rebuiltInList(last.input, input) ?? rebuiltRecords(diffTasks(last.input, input), last.input);
  if (rebuilt === null) return undefined;
  const { sort, groups } = last;
  const stays = rebuilt.every(
    ({ before, after }) =>
      before.createdAt === after.createdAt &&
      sortValue(before, sort.key, groups) === sortValue(after, sort.key, groups),
  );
  if (!stays) return undefined;
  // The same records (a search typed further that left none out): the same order and rows, whose ids
  // for the keyboard are then listed already.
  if (rebuilt.length === 0) return { ...last, input };
  const output = last.output.slice();
  const rows = last.rows?.slice();
  for (const { after } of rebuilt) {
    const place = at.get(after.id)!;
    output[place] = after;
    if (rows) rows[place] = { task: after, depth: 0 };
  }
  return { input, sort, groups, output, from: last.from, at, rows };
}

// The sorted order of a whole section and its flat rows, for the searches over it: kept for the newest
// section only and carried to the next one like the top level, so that the first key stroke of a search
// filters an order instead of sorting its matches. The view makes it ahead, while nothing else runs.
let sectionTop: TopSort | undefined;

// `sortAfresh`: whether to sort the section when its last order cannot be carried.
export function searchOrder(
  searched: readonly Task[],
  sort: Sort,
  groups: ReadonlyMap<string, Group>,
  sortAfresh = true,
): TopSort | undefined {
  const last = sectionTop;
  if (last?.input === searched && last.sort === sort && last.groups === groups) return last;
  const carried =
    last && last.sort === sort && last.groups === groups && last.input.length === searched.length
      ? carriedTop(last, searched)
      : undefined;
  const top = carried ?? (sortAfresh ? freshTop(searched, sort, groups) : undefined);
  if (!top) return undefined;
  rowsOf(top);
  sectionTop = top;
  return top;
}
