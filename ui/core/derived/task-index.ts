// What the views derive from the task array: tasks by id, each side of the archive line with its
// roots and children map, the sidebar counts. Kept for the newest array only, so that no past state's
// maps stay alive, and carried to the next array from what changed: most changes rebuild a few records
// without moving any task (a status, a title, a date, a group, an order, sessions), and then only the
// lists that hold those records are rebuilt. Any other change builds the index afresh.
import type { Task } from '../document/document';
import { diffTasks, rebuiltRecords, type RebuiltRecord, type TaskDelta } from './task-delta';
import { childrenByParent, compareSiblings, indexById } from '../document/tree';
import { TaskLookup } from '../document/task-lookup';
import { CarriedMap } from '../document/carried-map';
import type { Derivation } from './derivation';

// One side of the archive line.
export interface SectionTasks {
  readonly tasks: readonly Task[]; // in document order
  archived: boolean; // which side of the archive line
  byId: ReadonlyMap<string, Task>; // every task, to find parents
  childrenOf: CarriedMap<string, Task[]>; // children among the section's tasks, in sibling order
  roots: Task[]; // no parent, or one missing or on the other side; in document order
  // (like every list here, never changed once handed out)
  count: number; // how many tasks the section has
}

export interface SidebarCounts {
  active: number;
  archived: number;
  byGroup: Map<string, number>;
  sessions: number;
}

export interface TaskIndex {
  tasks: readonly Task[];
  byId: TaskLookup;
  active: SectionTasks;
  archived: SectionTasks;
  counts: SidebarCounts;
}

interface IndexState extends TaskIndex {
  incremental: boolean; // false when IDs repeat: such arrays are built afresh
  rootAt: [Map<string, number>, Map<string, number>]; // root id -> place among its section's roots
  step?: { from: readonly Task[]; rebuilt: readonly RebuiltRecord[] }; // when carried from the array before
}

let newest: IndexState | undefined;

// The index of a task array, shared by every view while the array is the newest one asked for.
export function taskIndex(tasks: readonly Task[]): TaskIndex {
  if (newest?.tasks === tasks) return newest;
  const last = newest;
  const change = handed && handed.previous === last?.tasks && handed.tasks === tasks ? handed.change : undefined;
  handed = undefined;
  newest = (last && advance(last, tasks, () => change ?? diffTasks(last.tasks, tasks))) ?? buildIndex(tasks);
  return newest;
}

// The store's last change, handed on: the index of its tasks is carried over the change's own difference
// when a view first asks for it, and no view walks the arrays again. Only the change from the newest index's
// tasks is kept, so that no past array stays alive.
let handed: { previous: readonly Task[]; tasks: readonly Task[]; change: TaskDelta } | undefined;

export function carryTaskIndex(previous: readonly Task[], tasks: readonly Task[], change: TaskDelta): void {
  handed = newest?.tasks === previous && previous !== tasks ? { previous, tasks, change } : undefined;
}

// What changed from `previous` to `tasks` when the index of `tasks` was carried from that of `previous`: the
// records rebuilt in place. Undefined when it was built afresh, or from another array; other indexes derived
// from the tasks carry themselves with it.
export function rebuiltSince(previous: readonly Task[], tasks: readonly Task[]): readonly RebuiltRecord[] | undefined {
  const { step } = taskIndex(tasks) as IndexState;
  return step?.from === previous ? step.rebuilt : undefined;
}

// The places in `tasks` of the tasks with these ids, in array order, found through the index when it is
// built for this very array and no id repeats; undefined otherwise, and the caller looks through the array.
// A change to a few tasks then costs those tasks and not a pass over every record.
export function placesIfIndexed(tasks: readonly Task[], ids: Iterable<string>): number[] | undefined {
  if (newest?.tasks !== tasks || !newest.incremental) return undefined;
  const places: number[] = [];
  for (const id of ids) {
    const task = newest.byId.get(id);
    if (task === undefined) continue;
    const at = tasks.indexOf(task); // by identity: a native scan, far cheaper than reading every record's id
    if (at < 0) return undefined;
    places.push(at);
  }
  return places.sort((a, b) => a - b);
}

// Whether no id repeats in `tasks`, known without a look at them when the index is built for this very array.
export function idsUniqueIfIndexed(tasks: readonly Task[]): boolean | undefined {
  return newest?.tasks === tasks ? newest.incremental : undefined;
}

export const taskIndexDerivation: Derivation<readonly Task[], TaskIndex> = {
  name: 'task index',
  fromNothing: (tasks) => buildIndex(tasks),
  carried: taskIndex,
};

// Every task by id, archived or not.
export function tasksById(tasks: readonly Task[]): ReadonlyMap<string, Task> {
  return taskIndex(tasks).byId;
}

// The index of an array from nothing: what every incremental step must agree with.
export function buildIndex(tasks: readonly Task[]): IndexState {
  const shared = indexById(tasks);
  const byId = new TaskLookup(shared);
  const sides = [false, true].map((archived) => buildSection(tasks, archived, byId));
  return {
    tasks,
    byId,
    active: sides[0].section,
    archived: sides[1].section,
    counts: countHeads(tasks, byId),
    incremental: shared.size === tasks.length,
    rootAt: [sides[0].rootAt, sides[1].rootAt],
  };
}

function buildSection(all: readonly Task[], archived: boolean, byId: ReadonlyMap<string, Task>) {
  const members = all.filter((task) => task.archived === archived);
  const roots = members.filter((task) => isRoot(task, archived, byId));
  const rootAt = new Map(roots.map((task, i) => [task.id, i]));
  const childrenOf = new CarriedMap(childrenByParent(members));
  return { section: section(all, archived, byId, childrenOf, roots, members.length, members), rootAt };
}

// A task counts when it heads its partition: no parent, a parent that does not exist, or a parent on
// the other side of the archive line. Sessions are counted over all tasks.
function countHeads(tasks: readonly Task[], byId: ReadonlyMap<string, Task>): SidebarCounts {
  const counts: SidebarCounts = { active: 0, archived: 0, byGroup: new Map(), sessions: 0 };
  for (const task of tasks) {
    counts.sessions += sessionCount(task);
    const parent = task.parentId === null ? undefined : byId.get(task.parentId);
    if (parent && parent.archived === task.archived) continue;
    if (task.archived) {
      counts.archived++;
    } else {
      counts.active++;
      if (task.groupId !== null) counts.byGroup.set(task.groupId, (counts.byGroup.get(task.groupId) ?? 0) + 1);
    }
  }
  return counts;
}

// No parent, or a parent that is missing or on the other side of the archive line.
function isRoot(task: Task, archived: boolean, byId: ReadonlyMap<string, Task>): boolean {
  if (task.parentId === null) return true;
  const parent = byId.get(task.parentId);
  return parent === undefined || parent.archived !== archived;
}

function section(
  all: readonly Task[],
  archived: boolean,
  byId: ReadonlyMap<string, Task>,
  childrenOf: CarriedMap<string, Task[]>,
  roots: Task[],
  count: number,
  members?: readonly Task[],
): SectionTasks {
  let tasks = members;
  const side: SectionTasks = {
    get tasks() {
      if (tasks === undefined) {
        tasks = all.filter((task) => task.archived === archived);
        listedMembers.set(side, tasks);
      }
      return tasks;
    },
    archived,
    byId,
    childrenOf,
    roots,
    count,
  };
  if (tasks !== undefined) listedMembers.set(side, tasks);
  return side;
}

// Each section's tasks once listed, for the next section to carry them.
const listedMembers = new WeakMap<SectionTasks, readonly Task[]>();

// The next array's index from the last one's, or undefined when the change was more than rebuilt records.
function advance(last: IndexState, tasks: readonly Task[], change: () => TaskDelta): IndexState | undefined {
  if (!last.incremental || !last.byId.isNewest) return undefined;
  const rebuilt = rebuiltRecords(change(), last.tasks);
  if (rebuilt === null) return undefined;
  const moves = rebuilt.some(
    ({ before, after }) =>
      before.parentId !== after.parentId || before.archived !== after.archived || typeof after.archived !== 'boolean',
  );
  if (moves) return undefined;
  const byId = last.byId.successorOf(rebuilt.map(({ after }) => after));
  const sides = [last.active, last.archived].map((side, i) =>
    nextSection(
      side,
      tasks,
      byId,
      last.rootAt[i],
      rebuilt.filter(({ after }) => after.archived === side.archived),
    ),
  );
  return {
    tasks,
    byId,
    active: sides[0],
    archived: sides[1],
    counts: nextCounts(last.counts, rebuilt, last.rootAt[0]),
    incremental: true,
    rootAt: last.rootAt,
    step: { from: last.tasks, rebuilt },
  };
}

function nextSection(
  side: SectionTasks,
  all: readonly Task[],
  byId: ReadonlyMap<string, Task>,
  rootAt: Map<string, number>,
  rebuilt: readonly RebuiltRecord[],
): SectionTasks {
  let roots = side.roots;
  const places: number[] = [];
  for (const { after } of rebuilt) {
    const at = rootAt.get(after.id);
    if (at === undefined) continue;
    if (roots === side.roots) roots = roots.slice();
    roots[at] = after;
    places.push(at);
  }
  if (roots !== side.roots) recordStep(roots, side.roots, places);
  const childrenOf = nextChildren(side.childrenOf, all, side.archived, rebuilt);
  return section(all, side.archived, byId, childrenOf, roots, side.count, carriedMembers(side, rebuilt));
}

// The section's tasks with the rebuilt records in their places, when the last section's were listed: a
// copy and a look for each record, instead of a pass over every task. Never read from a section whose list
// was not made, so no section keeps the one before it alive.
function carriedMembers(side: SectionTasks, rebuilt: readonly RebuiltRecord[]): readonly Task[] | undefined {
  const known = listedMembers.get(side);
  if (known === undefined) return undefined;
  if (rebuilt.length === 0) return known;
  const members = known.slice();
  const places: number[] = [];
  for (const { before, after } of rebuilt) {
    const at = members.indexOf(before); // by identity: a native scan
    if (at < 0) return undefined;
    members[at] = after;
    places.push(at);
  }
  recordStep(members, known, places);
  return members;
}

// Where each carried list of a section (its tasks, its roots) differs from the list it was carried from.
const listSteps = new WeakMap<readonly Task[], { from: readonly Task[]; places: readonly number[] }>();

// Only the last step into a list is kept: each step holds the list it came from, so a step left on that list
// too would keep every list since the start alive, one change at a time.
function recordStep(list: readonly Task[], from: readonly Task[], places: readonly number[]): void {
  listSteps.delete(from);
  listSteps.set(list, { from, places });
}

// The records of a section's list (its tasks or its roots) rebuilt since `previous`, when it was carried from
// that list; undefined otherwise. What is kept per task of such a list then follows it at the cost of the change.
export function rebuiltInList(previous: readonly Task[], list: readonly Task[]): RebuiltRecord[] | undefined {
  if (previous === list) return [];
  const step = listSteps.get(list);
  if (step?.from !== previous) return undefined;
  return step.places.map((at) => ({ before: previous[at], after: list[at], at }));
}

// The children lists that hold a rebuilt record, rebuilt too; the others stay the same lists. The map is
// carried, not copied: a copy of every parent's entry would cost more than the change.
function nextChildren(
  children: CarriedMap<string, Task[]>,
  all: readonly Task[],
  archived: boolean,
  rebuilt: readonly RebuiltRecord[],
): CarriedMap<string, Task[]> {
  const byParent = new Map<string, RebuiltRecord[]>();
  for (const record of rebuilt) {
    const parentId = record.after.parentId;
    if (parentId !== null) byParent.set(parentId, [...(byParent.get(parentId) ?? []), record]);
  }
  if (byParent.size === 0) return children;
  const lists: [string, Task[]][] = [];
  for (const [parentId, records] of byParent) {
    const placed = records.every(
      ({ before, after }) => Object.is(before.order, after.order) && before.createdAt === after.createdAt,
    );
    // Same order and creation time: the list keeps its order. Otherwise it is sorted again as from
    // nothing, so that ties still fall in document order.
    lists.push([parentId, placed ? replaced(children.get(parentId)!, records) : siblingsOf(all, parentId, archived)]);
  }
  return children.successor(lists);
}

function replaced(list: readonly Task[], records: readonly RebuiltRecord[]): Task[] {
  const copy = list.slice();
  for (const { before, after } of records) copy[copy.indexOf(before)] = after;
  return copy;
}

function siblingsOf(all: readonly Task[], parentId: string, archived: boolean): Task[] {
  return all.filter((task) => task.parentId === parentId && task.archived === archived).sort(compareSiblings);
}

// Rebuilt records change no head (no parent or archive flag moved): only sessions and the groups of heads.
function nextCounts(
  counts: SidebarCounts,
  rebuilt: readonly RebuiltRecord[],
  activeRootAt: Map<string, number>,
): SidebarCounts {
  let sessions = counts.sessions;
  let byGroup = counts.byGroup;
  for (const { before, after } of rebuilt) {
    sessions += sessionCount(after) - sessionCount(before);
    if (before.groupId === after.groupId || !activeRootAt.has(after.id)) continue;
    if (byGroup === counts.byGroup) byGroup = new Map(byGroup);
    if (before.groupId !== null) {
      const left = byGroup.get(before.groupId)! - 1;
      if (left > 0) byGroup.set(before.groupId, left);
      else byGroup.delete(before.groupId);
    }
    if (after.groupId !== null) byGroup.set(after.groupId, (byGroup.get(after.groupId) ?? 0) + 1);
  }
  if (sessions === counts.sessions && byGroup === counts.byGroup) return counts;
  return { ...counts, sessions, byGroup };
}

const sessionCount = (task: Task) => (Array.isArray(task.sessions) ? task.sessions.length : 0);
