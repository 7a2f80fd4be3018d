// Moving a task under another parent, or to the top level. Sessions live on top-level tasks, so a
// move between trees carries the work recorded about the moved tasks to the new top-level task.
import { isEmptySession, sortSessionsByDate, type Session, type SubSession, type Task } from '../document/document';
import { nowIso } from '../dates';
import { showToast } from '../feedback';
import { newUuid } from '../document/ids';
import { commit, getDocument } from './store';
import { childrenByParent, descendantsIn, indexById, nextOrder, topLevelAncestor } from '../document/tree';

export const MOVE_INTO_DESCENDANT_REFUSAL = 'Une tâche ne peut pas être déplacée dans une de ses sous-tâches.';
export const MISSING_PARENT_REFUSAL = 'Tâche parente introuvable.';

// Gives null when done or when nothing was to be done, or the reason for refusing.
export function moveTask(taskId: string, newParentId: string | null): string | null {
  const before = getDocument();
  const byId = indexById(before.tasks);
  const task = byId.get(taskId);
  if (task === undefined || task.parentId === newParentId) return null;
  const moving = new Set([taskId, ...descendantsIn(taskId, childrenByParent(before.tasks))]);
  if (newParentId !== null && moving.has(newParentId)) return MOVE_INTO_DESCENDANT_REFUSAL;
  const parent = newParentId === null ? undefined : byId.get(newParentId);
  if (newParentId !== null && parent === undefined) return MISSING_PARENT_REFUSAL;

  const oldTop = topLevelAncestor(task, byId);
  const newTop = parent === undefined ? task : topLevelAncestor(parent, byId);
  const replaced = new Map<Task, Task>();
  const current = (t: Task) => replaced.get(t) ?? t;

  replaced.set(task, {
    ...task,
    parentId: newParentId,
    order: nextOrder(before.tasks, newParentId),
    updatedAt: nowIso(),
  });
  if (oldTop !== newTop) {
    const carried =
      oldTop === task
        ? carryWholeTree(task, replaced)
        : carryFromTree(oldTop, moving, taskId, newParentId === null, replaced);
    if (carried.length > 0) {
      const receiver = current(newTop);
      replaced.set(newTop, { ...receiver, sessions: sortSessionsByDate([...receiver.sessions, ...carried]) });
    }
  }

  commit((document) => ({ ...document, tasks: document.tasks.map(current) }));
  showToast(newParentId === null ? 'Sous-tâche transformée en tâche principale' : 'Tâche déplacée', true);
  return null;
}

// A top-level task goes into another tree: each of its sessions becomes a session of the new
// top-level task, its general points turned into a sub-session about the moved task.
function carryWholeTree(task: Task, replaced: Map<Task, Task>): Session[] {
  const carried = task.sessions.map((session) => ({
    id: session.id,
    date: session.date,
    points: [],
    subSessions: [
      ...(session.points.length > 0 ? [{ id: newUuid(), taskId: task.id, points: session.points }] : []),
      ...session.subSessions,
    ],
  }));
  replaced.set(task, { ...replaced.get(task)!, sessions: [] });
  return carried;
}

// A sub-task leaves its tree: the sub-sessions about it and its descendants leave the old
// top-level task's sessions. When it becomes top-level itself, the points about it become the
// general points of its new sessions.
function carryFromTree(
  oldTop: Task,
  moving: ReadonlySet<string>,
  taskId: string,
  becomesTopLevel: boolean,
  replaced: Map<Task, Task>,
): Session[] {
  const carried: Session[] = [];
  let changed = false;
  const kept = oldTop.sessions.flatMap((session) => {
    const leaving = session.subSessions.filter((sub) => moving.has(sub.taskId));
    if (leaving.length === 0) return [session];
    changed = true;
    carried.push(carriedSession(session.date, leaving, taskId, becomesTopLevel));
    const rest = { ...session, subSessions: session.subSessions.filter((sub) => !moving.has(sub.taskId)) };
    return isEmptySession(rest) ? [] : [rest];
  });
  if (changed) replaced.set(oldTop, { ...oldTop, sessions: kept });
  return carried;
}

function carriedSession(date: string, leaving: SubSession[], taskId: string, becomesTopLevel: boolean): Session {
  if (!becomesTopLevel) return { id: newUuid(), date, points: [], subSessions: leaving };
  return {
    id: newUuid(),
    date,
    points: leaving.filter((sub) => sub.taskId === taskId).flatMap((sub) => sub.points),
    subSessions: leaving.filter((sub) => sub.taskId !== taskId),
  };
}
