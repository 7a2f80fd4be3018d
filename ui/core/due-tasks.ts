// The tasks to finish by a day: not done, not archived, sub-tasks included, whose end date is that day or
// earlier (the date chip's overdue rule: day texts compared as text). Kept for the newest task array and day,
// and carried to the next array from the records the change rebuilt, so that a change costs what it touched;
// a new day, or a change that adds, removes or moves tasks, builds it afresh.
import type { Task } from './document';
import { rebuiltSince } from './task-index';

export interface DueTasks {
  readonly tasks: readonly Task[];
  readonly day: string;
  // Every due task by id; the same map while no due task changed (never changed once handed out).
  readonly due: ReadonlyMap<string, Task>;
  readonly overdue: number; // how many of them end before `day`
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

let newest: DueTasks | undefined;

export function dueTasks(tasks: readonly Task[], day: string): DueTasks {
  if (newest?.tasks === tasks && newest.day === day) return newest;
  const rebuilt = newest?.day === day ? rebuiltSince(newest.tasks, tasks) : undefined;
  newest = rebuilt ? carried(newest!, tasks, rebuilt) : built(tasks, day);
  return newest;
}

function built(tasks: readonly Task[], day: string): DueTasks {
  const due = new Map<string, Task>();
  let overdue = 0;
  for (const task of tasks) {
    if (!isDue(task, day)) continue;
    due.set(task.id, task);
    if (isLate(task, day)) overdue++;
  }
  return { tasks, day, due, overdue };
}

function carried(last: DueTasks, tasks: readonly Task[], rebuilt: readonly { before: Task; after: Task }[]): DueTasks {
  const { day } = last;
  let due: Map<string, Task> | undefined;
  let overdue = last.overdue;
  for (const { before, after } of rebuilt) {
    const was = isDue(before, day);
    const is = isDue(after, day);
    if (!was && !is) continue;
    due ??= new Map(last.due);
    if (was) {
      due.delete(before.id);
      if (isLate(before, day)) overdue--;
    }
    if (is) {
      due.set(after.id, after);
      if (isLate(after, day)) overdue++;
    }
  }
  return { tasks, day, due: due ?? last.due, overdue };
}

const titleOrder = new Intl.Collator('fr', { sensitivity: 'base', numeric: true });
const importanceOf = (task: Task) => (typeof task.importance === 'number' ? task.importance : 0);

// The order of the view: the late ones by end date, oldest first; those of the day by importance, highest
// first; ties by title, then by creation.
export function compareDue(a: Task, b: Task, day: string): number {
  const aLate = isLate(a, day);
  if (aLate !== isLate(b, day)) return aLate ? -1 : 1;
  if (aLate && a.endDate !== b.endDate) return (a.endDate as string) < (b.endDate as string) ? -1 : 1;
  return (
    importanceOf(b) - importanceOf(a) ||
    titleOrder.compare(String(a.title ?? ''), String(b.title ?? '')) ||
    (String(a.createdAt) < String(b.createdAt) ? -1 : String(a.createdAt) > String(b.createdAt) ? 1 : 0)
  );
}

const sectionsOf = new WeakMap<ReadonlyMap<string, Task>, DueSections>();

// The view's two sections, sorted once per due map.
export function dueSections({ due, day }: DueTasks): DueSections {
  const known = sectionsOf.get(due);
  if (known) return known;
  const sorted = [...due.values()].sort((a, b) => compareDue(a, b, day));
  const late = sorted.findIndex((task) => !isLate(task, day));
  const split = late < 0 ? sorted.length : late;
  const sections = { overdue: sorted.slice(0, split), today: sorted.slice(split) };
  sectionsOf.set(due, sections);
  return sections;
}

// The first `count` tasks in the view's order, found in one pass rather than by sorting them all.
export function firstDue({ due, day }: DueTasks, count: number): Task[] {
  if (count <= 0) return [];
  const first: Task[] = [];
  for (const task of due.values()) {
    if (first.length === count && compareDue(task, first[count - 1], day) >= 0) continue;
    let at = first.length;
    while (at > 0 && compareDue(task, first[at - 1], day) < 0) at--;
    first.splice(at, 0, task);
    if (first.length > count) first.pop();
  }
  return first;
}
