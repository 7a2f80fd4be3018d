// Work sessions, always held by a top-level task.
import type { Session, SubSession } from '../document/document';
import { nowIso } from '../dates';
import { showToast } from '../feedback';
import { newUuid } from '../document/ids';
import { topLevelOf, updateTasks } from './store';

export interface SessionInput {
  points: string[];
  subSessions: Omit<SubSession, 'id'>[];
}

// Every save of a session gives its sub-sessions new IDs. Every entry is kept, also one naming a task
// outside the session's tree or one deleted meanwhile: its points are the user's record of work done,
// and the journal shows such an entry as it is.
function subSessionsOf(input: SessionInput): SubSession[] {
  return input.subSessions.map((entry) => ({ ...entry, id: newUuid() }));
}

// Recorded on the top-level ancestor of the given task, appended without sorting.
export function addSession(taskId: string, input: SessionInput): Session {
  const top = topLevelOf(taskId);
  const session: Session = { id: newUuid(), date: nowIso(), points: input.points, subSessions: subSessionsOf(input) };
  if (top) updateTasks([top.id], (task) => ({ sessions: [...task.sessions, session] }));
  return session;
}

export function updateSession(taskId: string, sessionId: string, input: SessionInput): void {
  updateTasks([taskId], (task) => ({
    sessions: task.sessions.map((session) =>
      session.id === sessionId ? { ...session, points: input.points, subSessions: subSessionsOf(input) } : session,
    ),
  }));
}

export function deleteSession(taskId: string, sessionId: string): void {
  updateTasks([taskId], (task) => ({ sessions: task.sessions.filter((session) => session.id !== sessionId) }));
  showToast('Session supprimée', true);
}
