// The persisted document: every task with its work sessions, every group, the user's settings.
// (Records only so far; defaults, normalisation and serialisation follow.)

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
}

export interface VelmoraDocument {
  version: 1;
  tasks: Task[];
  groups: Group[];
  settings: Settings;
}
