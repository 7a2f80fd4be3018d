// The tasks to finish by a day: not done, not archived, sub-tasks included, whose end date is that day or
// earlier (the date chip's overdue rule: day texts compared as text). Kept for the newest task array and day, in
// the order of the page of the day, and carried to the next array from the records the change rebuilt: a change
// costs a search and a move in that list, not a walk over the tasks. A new day, or a change that adds, removes
// or moves tasks (which builds the task index afresh too), builds it afresh.
import { compareText, type Task } from '../document/document';
import { rebuiltSince } from './task-index';
import { memoByIdentity } from '../memo';

export interface DueTasks {
  readonly tasks: readonly Task[];
  readonly day: string;
  // Every due task in the page's order: the late ones first. The same array while no due task changed
  // (never changed once handed out), so what is derived from it can be kept by its identity.
  readonly sorted: readonly Task[];
  readonly overdue: number; // how many of them end before `day`: the first ones of `sorted`
}

export interface DueSections {
  overdue: Task[]; // oldest end date first
  today: Task[]; // highest importance first, then by title
}

export function isDue(task: Task, day: string): boolean {
  const end = task.endDate;
  return typeof end === 'string' && end !== '' && end <= day && task.status !== 'done' && task.archived !== true;
}

const isLate = (task: Task, day: string) => (task.endDate as string) < day;

const titleOrder = new Intl.Collator('fr', { sensitivity: 'base', numeric: true });
const importanceOf = (task: Task) => (typeof task.importance === 'number' ? task.importance : 0);
const createdOf = (task: Task) => String(task.createdAt);

// The order of the page: the late ones by end date, oldest first; those of the day by importance, highest
// first; ties by title, then by creation, then by id (a total order, so that a list carried through changes is
// the very list sorted afresh).
export function compareDue(a: Task, b: Task, day: string): number {
  const aLate = isLate(a, day);
  if (aLate !== isLate(b, day)) return aLate ? -1 : 1;
  if (aLate && a.endDate !== b.endDate) return (a.endDate as string) < (b.endDate as string) ? -1 : 1;
  return (
    importanceOf(b) - importanceOf(a) ||
    titleOrder.compare(String(a.title ?? ''), String(b.title ?? '')) ||
    compareText(createdOf(a), createdOf(b)) ||
    compareText(String(a.id), String(b.id))
  );
}

let newest: DueTasks | undefined;

export function dueTasks(tasks: readonly Task[], day: string): DueTasks {
  if (newest?.tasks === tasks && newest.day === day) return newest;
  const rebuilt = newest?.day === day ? rebuiltSince(newest.tasks, tasks) : undefined;
  newest = rebuilt ? carried(newest!, tasks, rebuilt) : built(tasks, day);
  return newest;
}

function built(tasks: readonly Task[], day: string): DueTasks {
  const sorted = tasks.filter((task) => isDue(task, day)).sort((a, b) => compareDue(a, b, day));
  return { tasks, day, sorted, overdue: lateCount(sorted, day) };
}

function carried(last: DueTasks, tasks: readonly Task[], rebuilt: readonly { before: Task; after: Task }[]): DueTasks {
  const { day } = last;
  let sorted: Task[] | undefined;
  for (const { before, after } of rebuilt) {
    const was = isDue(before, day);
    const is = isDue(after, day);
    if (!was && !is) continue;
    sorted ??= last.sorted.slice();
    if (was) sorted.splice(placeOf(sorted, before, day), 1);
    if (is) sorted.splice(lowerBound(sorted, after, day), 0, after);
  }
  return sorted ? { tasks, day, sorted, overdue: lateCount(sorted, day) } : { ...last, tasks };
}

// The first place of `sorted` whose task is not `ahead`, found by halving: `ahead` holds for a first run of
// the list and for nothing after it.
function firstPlaceNot(sorted: readonly Task[], ahead: (task: Task) => boolean): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (ahead(sorted[middle])) low = middle + 1;
    else high = middle;
  }
  return low;
}

// The first place whose task does not come before `task`.
function lowerBound(sorted: readonly Task[], task: Task, day: string): number {
  return firstPlaceNot(sorted, (other) => compareDue(other, task, day) < 0);
}

// The place of that very record, among those that compare equal to it (the same id twice: a hand-edited file).
function placeOf(sorted: readonly Task[], task: Task, day: string): number {
  for (let at = lowerBound(sorted, task, day); at < sorted.length; at++) if (sorted[at] === task) return at;
  return sorted.indexOf(task); // not reached while the list is in order
}

// The late tasks come first: their count is the first place of one of the day.
function lateCount(sorted: readonly Task[], day: string): number {
  return firstPlaceNot(sorted, (task) => isLate(task, day));
}

// The page's two sections, made once per list.
const sectionsOf = memoByIdentity(
  (sorted: readonly Task[], overdue: number): DueSections => ({
    overdue: sorted.slice(0, overdue),
    today: sorted.slice(overdue),
  }),
  { keep: 'each' },
);

export function dueSections({ sorted, overdue }: DueTasks): DueSections {
  return sectionsOf(sorted, overdue);
}
