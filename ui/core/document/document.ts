// The persisted document: every task with its work sessions, every group, the user's settings, and
// their defaults. What is read from outside is made into one of these in normalize.ts.
import type { RepeatRule } from './repeat';

export type TaskStatus = 'todo' | 'inprogress' | 'done';
export type ViewKind = 'list' | 'board' | 'groups' | 'timeline';
export type Theme = 'light' | 'dark';

export interface SubSession {
  id: string;
  taskId: string;
  points: string[];
}

export interface Session {
  id: string;
  date: string;
  points: string[];
  subSessions: SubSession[];
}

export interface Task {
  id: string;
  parentId: string | null;
  title: string;
  description: string;
  groupId: string | null;
  importance: number;
  status: TaskStatus;
  startDate: string | null;
  endDate: string | null;
  archived: boolean;
  order: number;
  sessions: Session[];
  createdAt: string;
  updatedAt: string;
  // Absent on a task that never repeated: adding it to every task would change every task's text on disk.
  repeat?: RepeatRule | null;
}

export interface Group {
  id: string;
  name: string;
  color: string;
}

export interface Settings {
  lastView: ViewKind;
  theme: Theme;
  examplesSeeded: boolean;
  closeToTray: boolean;
  dueReminders: boolean; // a desktop notice of the tasks to finish today, once a day
  reminderTime: string; // hh:mm, local time: not before then
}

export interface VelmoraDocument {
  version: 1;
  tasks: Task[];
  groups: Group[];
  settings: Settings;
}

export const defaultSettings: Settings = Object.freeze({
  lastView: 'list',
  theme: 'light',
  examplesSeeded: false,
  closeToTray: false,
  dueReminders: true,
  reminderTime: '09:00',
});

export const defaultDocument: VelmoraDocument = Object.freeze({
  version: 1,
  tasks: Object.freeze([]) as unknown as Task[],
  groups: Object.freeze([]) as unknown as Group[],
  settings: defaultSettings,
});

// A session with neither general points nor sub-sessions records nothing.
export function isEmptySession(session: Session): boolean {
  return session.points.length === 0 && session.subSessions.length === 0;
}

// Sessions ordered by their ISO timestamps compared as text; Array.prototype.sort is stable.
export function sortSessionsByDate(sessions: Session[]): Session[] {
  return sessions.slice().sort((a, b) => compareText(String(a.date), String(b.date)));
}

// Texts in the order of their UTF-16 code units, as `<` compares them.
export function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}
