// Every way the document changes: views call these and nothing else.
import { importData } from './saving/json-export';
import {
  addGroup,
  deleteGroup,
  setCloseToTray,
  setDueReminders,
  setLastView,
  setReminderTime,
  setTheme,
  updateGroup,
} from './changes/group-actions';
import { moveTask } from './changes/move-task';
import { addSession, deleteSession, updateSession } from './changes/session-actions';
import { redo, undo } from './changes/store';
import { createTask, deleteTask, reorder, setArchived, setStatus, updateTask } from './changes/task-actions';

export type { TaskInput } from './changes/task-actions';
export type { SessionInput } from './changes/session-actions';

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
