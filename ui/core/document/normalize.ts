// The normalisation applied to every document read from outside (start-up, import), and the
// migration of older documents' sessions.
import { groupPalette } from './constants';
import { nowIso } from '../dates';
import {
  defaultSettings,
  sortSessionsByDate,
  type Group,
  type Session,
  type Settings,
  type SubSession,
  type Task,
  type VelmoraDocument,
} from './document';
import { newUuid } from './ids';
import { withValidReminders } from './reminder-settings';
import { isRepeatRule } from './repeat';
import { ancestorsOf, indexById } from './tree';

type Json = Record<string, unknown>;

function isRecord(value: unknown): value is Json {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const present = (value: unknown) => value !== undefined && value !== null;

// Turns any parsed JSON value into a document. Never rejects: what is missing takes its default,
// members this program does not know are kept on records, unknown top-level members are dropped.
// Elements that are not records at all (a null inside `tasks`, `sessions`, `subSessions` or
// `groups`) cannot be shown or edited and are left out.
export function normalizeDocument(value: unknown): VelmoraDocument {
  const stored = isRecord(value) ? value : {};
  const now = nowIso();
  const tasks = Array.isArray(stored.tasks) ? stored.tasks : [];
  const normalized: VelmoraDocument = {
    version: 1,
    groups: Array.isArray(stored.groups) ? stored.groups.filter(isRecord).map(normalizeGroup) : [],
    tasks: tasks.flatMap((element, index) => (isRecord(element) ? [normalizeTask(element, index, now)] : [])),
    settings: withValidReminders({
      ...defaultSettings,
      ...(isRecord(stored.settings) ? stored.settings : {}),
    } as Settings),
  };
  return migrateSubtaskSessions(normalized);
}

// A group's colour goes into the page's styles, where any CSS value but a colour could make the page
// fetch from elsewhere (url(), image-set()). The program only ever writes hexadecimal colours; any
// other value takes the palette colour of the group's position.
const HEX_COLOUR = /^#[0-9A-Fa-f]{3,8}$/;

function normalizeGroup(stored: Json, index: number): Group {
  const valid = typeof stored.color === 'string' && HEX_COLOUR.test(stored.color);
  return (valid ? stored : { ...stored, color: groupPalette[index % groupPalette.length] }) as unknown as Group;
}

const taskDefaults = Object.entries({
  parentId: null,
  description: '',
  groupId: null,
  importance: 3,
  status: 'todo',
  startDate: null,
  endDate: null,
  archived: false,
});

// Members that hold a text, a number or a boolean. An object or a list in one of them (only a file
// edited by hand can hold one) is taken as missing: views sort, compare and show these members, and
// comparing an object can even throw, which would leave the whole page blank at every start.
const scalarMembers = [
  'parentId',
  'title',
  'description',
  'groupId',
  'importance',
  'status',
  'startDate',
  'endDate',
  'archived',
  'order',
  'createdAt',
  'updatedAt',
];

export function normalizeTask(stored: Json, index: number, now: string): Task {
  return isNormalTask(stored) ? (stored as unknown as Task) : normalizedCopy(stored, index, now);
}

// Whether the record already is what `normalizedCopy` would make of it, member for member and in the
// same order: every member present with a usable value, sessions and their points in place. Nearly
// every record the program wrote itself is, and taking it as it is spares a copy of each.
function isNormalTask(stored: Json): boolean {
  for (const key of scalarMembers) if (typeof stored[key] === 'object' && stored[key] !== null) return false;
  for (const [key] of taskDefaults) if (stored[key] === undefined) return false;
  if (stored.order === undefined || stored.createdAt === undefined || !present(stored.updatedAt)) return false;
  if (!usableRepeat(stored.repeat)) return false;
  return Array.isArray(stored.sessions) && stored.sessions.every(isNormalSession);
}

function isNormalSession(stored: unknown): boolean {
  return (
    isRecord(stored) &&
    Array.isArray(stored.points) &&
    Array.isArray(stored.subSessions) &&
    stored.subSessions.every((sub) => isRecord(sub) && Array.isArray(sub.points))
  );
}

export function normalizedCopy(stored: Json, index: number, now: string): Task {
  // A copy by spread keeps a stored "__proto__" member a plain member; filling the defaults in
  // afterwards is also many times faster than spreading the defaults first.
  const task: Json = { ...stored };
  for (const key of scalarMembers) if (typeof task[key] === 'object' && task[key] !== null) delete task[key];
  for (const [key, value] of taskDefaults) if (task[key] === undefined) task[key] = value;
  if (task.order === undefined) task.order = index;
  if (task.createdAt === undefined) task.createdAt = now;
  task.sessions = Array.isArray(stored.sessions) ? stored.sessions.filter(isRecord).map(normalizeSession) : [];
  task.updatedAt = present(task.updatedAt) ? task.updatedAt : present(task.createdAt) ? task.createdAt : now;
  if (!usableRepeat(task.repeat)) task.repeat = null;
  return task as unknown as Task;
}

// A missing `repeat` stays missing (it reads as null), so that files without repeats keep their text;
// anything but null or a rule means "never".
const usableRepeat = (value: unknown) => value === undefined || value === null || isRepeatRule(value);

function normalizeSession(stored: Json): Session {
  return {
    ...stored,
    points: Array.isArray(stored.points) ? stored.points : [],
    subSessions: Array.isArray(stored.subSessions) ? stored.subSessions.filter(isRecord).map(normalizeSubSession) : [],
  } as unknown as Session;
}

function normalizeSubSession(stored: Json): SubSession {
  return Array.isArray(stored.points)
    ? (stored as unknown as SubSession)
    : ({ ...stored, points: [] } as unknown as SubSession);
}

// Older documents kept sessions on sub-tasks; they now live on the top-level ancestor as sub-sessions.
// A sub-task whose chain is broken, or whose chain loops back to itself, keeps its sessions: there is
// no other task to give them to, and emptying it would lose them.
export function migrateSubtaskSessions(document: VelmoraDocument): VelmoraDocument {
  if (!document.tasks.some((task) => task.parentId !== null && task.sessions.length > 0)) return document;
  const byId = indexById(document.tasks);
  const positionOf = new Map<string, number>();
  document.tasks.forEach((task, index) => positionOf.set(task.id, index));
  let tasks: Task[] | null = null;

  document.tasks.forEach((original, index) => {
    if (original.parentId === null || original.sessions.length === 0) return;
    const top = ancestorsOf(original, byId)[0];
    const topIndex = top === undefined ? undefined : positionOf.get(top.id);
    if (top === undefined || topIndex === undefined || topIndex === index || top.id === original.id) return;
    tasks ??= document.tasks.slice();
    const subTask = tasks[index];
    const moved: Session[] = subTask.sessions.map((legacy) => ({
      id: legacy.id,
      date: legacy.date,
      points: [],
      subSessions: [{ id: newUuid(), taskId: subTask.id, points: legacy.points }],
    }));
    const ancestor = tasks[topIndex];
    tasks[topIndex] = { ...ancestor, sessions: sortSessionsByDate([...ancestor.sessions, ...moved]) };
    tasks[index] = { ...subTask, sessions: [] };
  });

  return tasks === null ? document : { ...document, tasks };
}
