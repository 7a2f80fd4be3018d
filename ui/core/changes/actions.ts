// Every way the document changes: views call these and nothing else.
import { importData } from '../files/json-export';
import {
  addGroup,
  deleteGroup,
  setCloseToTray,
  setDueReminders,
  setLastView,
  setReminderTime,
  setTheme,
  updateGroup,
} from './group-actions';
import { moveTask } from './move-task';
import { addSession, deleteSession, updateSession } from './session-actions';
import { redo, undo } from './store';
import { createTask, deleteTask, reorder, setArchived, setStatus, updateTask } from './task-actions';

export type { TaskInput } from './task-actions';
export type { SessionInput } from './session-actions';

export const actions = {
  createTask,
  updateTask,
  setStatus,
  reorder,
  setArchived,
  deleteTask,
  moveTask,
  addSession,
  updateSession,
  deleteSession,
  addGroup,
  updateGroup,
  deleteGroup,
  setLastView,
  setTheme,
  setCloseToTray,
  setDueReminders,
  setReminderTime,
  importData,
  undo,
  redo,
};
