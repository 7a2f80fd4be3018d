// Pure geometry of the timeline: which tasks are drawn and where, on a scale of day numbers
// (whole days since 1970-01-01), so time zones and daylight saving never shift a bar.
import { dayNumber, dayNumberToDate } from '../../core/dates';
import type { Task } from '../../core/document/document';
import { memoByIdentity } from '../../core/memo';

export const DAY_WIDTH = 32;
export const LABEL_WIDTH = 280;
export const MARGIN_BEFORE = 7;
export const MARGIN_AFTER = 21;
export const BAR_INSET = 2;
export const DEFAULT_BAR_COLOR = '#0C66E4';

export interface PlannedEntry {
  task: Task;
  s: number;
  e: number;
  depth: number;
}

export interface MonthLabel {
  label: string;
  from: number;
  count: number;
}

export interface Timeline {
  planned: PlannedEntry[];
  unplanned: Task[];
  start: number;
  days: number;
}

// A stored date as a day number; text that is no calendar day (only possible in imported data) counts as none.
function dayOf(date: string | null): number | null {
  if (!date) return null;
  const n = dayNumber(date);
  return Number.isFinite(n) ? n : null;
}

// First and last day of a dated task (a task with a single date is a one-day bar), or null when undated.
// Task records are never changed in place, so each one's dates are read once for as long as it lives.
export const dayRange: (task: Task) => [number, number] | null = memoByIdentity(
  (task: Task): [number, number] | null => {
    const start = dayOf(task.startDate);
    const end = dayOf(task.endDate);
    return start === null && end === null ? null : [start ?? end!, end ?? start!];
  },
  { keep: 'each' },
);

// Dated siblings by first day, then undated ones; ties by creation time. Lists are never changed in place:
// the children lists of an unchanged family are the same lists from one change to the next, and keep their
// order here.
export const sortForTimeline: (tasks: readonly Task[]) => Task[] = memoByIdentity(sortedSiblings, { keep: 'each' });

function sortedSiblings(tasks: readonly Task[]): Task[] {
  // Each task's key is looked up once rather than at every comparison.
  const keyed = tasks.map((task) => ({ task, first: dayRange(task)?.[0] ?? Infinity }));
  keyed.sort((a, b) => (a.first !== b.first ? a.first - b.first : byCreation(a.task, b.task)));
  return keyed.map((k) => k.task);
}

function byCreation(a: Task, b: Task): number {
  return a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : 0;
}

// Splits the visible trees into drawn bars and undated chips, in tree order.
export function layoutTasks(
  tasks: readonly Task[],
  childrenOf: ReadonlyMap<string, readonly Task[]>,
  flat: boolean,
): Pick<Timeline, 'planned' | 'unplanned'> {
  const planned: PlannedEntry[] = [];
  const unplanned: Task[] = [];
  const visited = new Set<string>();
  const visit = (siblings: readonly Task[], depth: number) => {
    for (const task of sortForTimeline(siblings)) {
      if (visited.has(task.id)) continue; // stored parent links may loop
      visited.add(task.id);
      const r = dayRange(task);
      if (r) planned.push({ task, s: r[0], e: r[1], depth });
      else unplanned.push(task);
      const children = flat ? undefined : childrenOf.get(task.id);
      if (children?.length) visit(children, depth + 1);
    }
  };
  visit(tasks, 0);
  return { planned, unplanned };
}

// The axis covers today and every bar, with a week before and three weeks after.
export function dayAxis(planned: readonly PlannedEntry[], today: number): { start: number; days: number } {
  let min = today;
  let max = today;
  for (const { s, e } of planned) {
    min = Math.min(min, s, e);
    max = Math.max(max, s, e);
  }
  const start = min - MARGIN_BEFORE;
  return { start, days: max + MARGIN_AFTER - start + 1 };
}

export function buildTimeline(
  tasks: readonly Task[],
  childrenOf: ReadonlyMap<string, readonly Task[]>,
  flat: boolean,
  today: number,
): Timeline {
  const { planned, unplanned } = layoutTasks(tasks, childrenOf, flat);
  return { planned, unplanned, ...dayAxis(planned, today) };
}

const monthFormat = new Intl.DateTimeFormat('fr-FR', { month: 'long', year: 'numeric', timeZone: 'UTC' });

// Consecutive day columns of the same month form one label ("janvier 2025").
export function monthLabels(start: number, days: number): MonthLabel[] {
  const labels: MonthLabel[] = [];
  let t = 0;
  while (t < days) {
    const date = dayNumberToDate(start + t);
    const label = monthFormat.format(date);
    const daysInMonth = new Date(Date.UTC(date.getUTCFullYear(), date.getUTCMonth() + 1, 0)).getUTCDate();
    const count = Math.min(daysInMonth - date.getUTCDate() + 1, days - t);
    labels.push({ label, from: t, count });
    t += count;
  }
  return labels;
}

// Sunday 0 to Saturday 6; day 0 (1970-01-01) was a Thursday.
export function weekday(day: number): number {
  return (((day + 4) % 7) + 7) % 7;
}

export function isWeekend(day: number): boolean {
  const w = weekday(day);
  return w === 0 || w === 6;
}

export function dayOfMonth(day: number): number {
  return dayNumberToDate(day).getUTCDate();
}

// The weekend stripes repeat every week; the pattern starts on a Monday, so shift it to the first column.
export function trackPatternOffset(start: number): number {
  const mondayIndex = (weekday(start) + 6) % 7;
  return mondayIndex === 0 ? 0 : -mondayIndex * DAY_WIDTH;
}

// A bar from its first to its last day, inset on both ends. Imported data may hold an end before
// the start: the bar then spans the two dates the other way round rather than taking a negative width.
export function barBox(s: number, e: number, start: number): { left: number; width: number } {
  const from = Math.min(s, e);
  const to = Math.max(s, e);
  return { left: (from - start) * DAY_WIDTH + BAR_INSET, width: (to - from + 1) * DAY_WIDTH - 2 * BAR_INSET };
}

// Centre of today's column, from the chart's left edge (label column included).
export function todayCentre(today: number, start: number): number {
  return LABEL_WIDTH + (today - start) * DAY_WIDTH + DAY_WIDTH / 2;
}

// Puts today's column a third of the way into the visible width, when the axis allows it.
export function initialScroll(today: number, start: number, visibleWidth: number): number {
  return Math.max(0, (today - start) * DAY_WIDTH - visibleWidth / 3);
}

export function gridWidth(days: number): number {
  return days * DAY_WIDTH + LABEL_WIDTH;
}
