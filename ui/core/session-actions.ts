// Work sessions, always held by a top-level task.
import type { Session, SubSession } from './document';
import { nowIso } from './dates';
import { showToast } from './feedback';
import { newUuid } from './ids';
import { getDocument, topLevelOf, updateTasks } from './store';
import { descendantIds } from './tree';

export interface SessionInput {
  points: string[];
  subSessions: Omit<SubSession, 'id'>[];
}

// Every save of a session gives its sub-sessions new IDs. Only descendants of the session's task can hold
// sub-sessions: an entry for a task deleted while the composer was open is dropped, not stored dangling.
function subSessionsOf(holderId: string, input: SessionInput): SubSession[] {
  const descendants = new Set(descendantIds(holderId, getDocument().tasks));
  return input.subSessions
    .filter((entry) => descendants.has(entry.taskId))
    .map((entry) => ({ ...entry, id: newUuid() }));
}

// Recorded on the top-level ancestor of the given task, appended without sorting.
export function addSession(taskId: string, input: SessionInput): Session {
  const top = topLevelOf(taskId);
  const subSessions = top ? subSessionsOf(top.id, input) : [];
  const session: Session = { id: newUuid(), date: nowIso(), points: input.points, subSessions };
  if (top) updateTasks([top.id], (task) => ({ sessions: [...task.sessions, session] }));
  return session;
}

export function updateSession(taskId: string, sessionId: string, input: SessionInput): void {
  updateTasks([taskId], (task) => ({
    sessions: task.sessions.map((session) =>
      session.id === sessionId ? { ...session, points: input.points, subSessions: subSessionsOf(taskId, input) } : session,
    ),
  }));
}

export function deleteSession(taskId: string, sessionId: string): void {
  updateTasks([taskId], (task) => ({ sessions: task.sessions.filter((session) => session.id !== sessionId) }));
  showToast('Session supprimée', true);
}
