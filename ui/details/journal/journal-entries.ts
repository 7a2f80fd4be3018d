// The journal's reading of the tasks: entries, filters, day groups, statistics.
import type { Session, Task } from '../../core/document/document';
import { memoByIdentity } from '../../core/memo';
import { childrenByParent, indexById } from '../../core/document/tree';
import { formatLongDate, localDayKey } from './session-dates';

// One session of the journal with the top-level task that holds it.
export interface Entry {
  session: Session;
  task: Task;
}

export interface DayGroup {
  key: string;
  label: string;
  items: Entry[];
}

// What narrows the journal: one task's history, a scope within it, a search text.
export interface EntryFilter {
  rootId: string | null;
  scope: string | null;
  search: string;
}

export function pointCount(session: Session): number {
  let count = session.points.length;
  for (const sub of session.subSessions) count += sub.points.length;
  return count;
}

const newestFirst = (a: Entry, b: Entry) =>
  a.session.date < b.session.date ? 1 : a.session.date > b.session.date ? -1 : 0;

// The journal's reading of one task array: every session of every top-level task (archived ones
// too), newest first, with the maps the journal needs. The sort is stable, so sessions of the same
// moment keep the order of their tasks and their stored order. The lower-cased search text of each
// entry and the children map are made when first needed.
export class JournalIndex {
  readonly entries: Entry[] = [];
  readonly byId: Map<string, Task>;
  private haystacks: string[] | null = null;
  private childrenMap: Map<string, Task[]> | null = null;

  constructor(readonly tasks: Task[]) {
    this.byId = indexById(tasks);
    for (const task of tasks) {
      if (task.parentId !== null) continue;
      for (const session of task.sessions) this.entries.push({ session, task });
    }
    this.entries.sort(newestFirst);
  }

  children(): Map<string, Task[]> {
    this.childrenMap ??= childrenByParent(this.tasks);
    return this.childrenMap;
  }

  select({ rootId, scope, search }: EntryFilter): Entry[] {
    const query = search.trim().toLowerCase();
    const haystacks = query ? this.searchTexts() : null;
    const selected: Entry[] = [];
    this.entries.forEach((entry, i) => {
      if (rootId !== null && entry.task.id !== rootId) return;
      if (scope !== null && !inScope(entry, scope)) return;
      if (haystacks && !haystacks[i].includes(query)) return;
      selected.push(entry);
    });
    return selected;
  }

  private searchTexts(): string[] {
    this.haystacks ??= this.entries.map((entry) => searchText(entry, this.byId));
    return this.haystacks;
  }
}

// The document's task array changes identity on every change, so the index of the last array
// seen serves every drawing until the next change, also across leaving and reopening the journal.
export const journalIndexOf: (tasks: Task[]) => JournalIndex = memoByIdentity(
  (tasks: Task[]) => new JournalIndex(tasks),
  {
    keep: 'last',
  },
);

// The scope is the top-level task itself (its general points) or one of its sub-tasks.
function inScope({ session, task }: Entry, scope: string): boolean {
  if (scope === task.id) return session.points.length > 0;
  return session.subSessions.some((sub) => sub.taskId === scope);
}

// Fields are joined with a character no search text can hold, so a match never spans two fields.
function searchText({ session, task }: Entry, byId: Map<string, Task>): string {
  const fields = [task.title, task.description ?? '', ...session.points];
  for (const sub of session.subSessions) fields.push(...sub.points, byId.get(sub.taskId)?.title ?? '');
  return fields.join('\u0000').toLowerCase();
}

// Consecutive entries of the same local calendar day, in the order given.
export function dayGroups(entries: Entry[]): DayGroup[] {
  const groups: DayGroup[] = [];
  for (const entry of entries) {
    const key = localDayKey(entry.session.date);
    const last = groups[groups.length - 1];
    if (last && last.key === key) last.items.push(entry);
    else groups.push({ key, label: formatLongDate(entry.session.date), items: [entry] });
  }
  return groups;
}

export interface HistoryStats {
  sessions: number;
  points: number;
  // Date of the oldest entry, or null when there is none.
  first: string | null;
}

// Statistics of entries sorted newest first.
export function historyStats(entries: Entry[]): HistoryStats {
  let points = 0;
  for (const { session } of entries) points += pointCount(session);
  const first = entries.length > 0 ? entries[entries.length - 1].session.date : null;
  return { sessions: entries.length, points, first };
}

// The task a new session starts on: the history's top-level task; otherwise the first active
// top-level task in progress, else the first active top-level task, else none.
export function defaultTaskFor(tasks: Task[], historyRoot: Task | null): Task | null {
  if (historyRoot) return historyRoot;
  const active = tasks.filter((task) => task.parentId === null && !task.archived);
  return active.find((task) => task.status === 'inprogress') ?? active[0] ?? null;
}

// The headline of a compact row: the first general point, else the first point of the first sub-session.
export function headline(session: Session): string {
  return session.points[0] ?? session.subSessions[0]?.points[0] ?? '';
}
