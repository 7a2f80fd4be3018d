// Creating, changing, ordering, archiving and deleting tasks.
import { isEmptySession, type Task, type TaskStatus } from '../document/document';
import { formatLongDay, nowIso, todayDate } from '../dates';
import { showToast } from '../feedback';
import { newTaskId } from '../document/ids';
import { nextOccurrence } from './next-occurrence';
import { repeatOf } from '../document/repeat';
import { commit, getDocument, updateTasks } from './store';
import { childrenByParent, descendantsIn, nextOrder } from '../document/tree';

// The fields of a new task that its creator chooses; `createTask` gives the rest.
export interface TaskInput extends Pick<
  Task,
  'title' | 'description' | 'groupId' | 'importance' | 'status' | 'startDate' | 'endDate'
> {
  parentId?: string | null;
  repeat?: Task['repeat'];
}

export function createTask(input: TaskInput): Task {
  const { tasks } = getDocument();
  const parentId = input.parentId ?? null;
  const now = nowIso();
  const task: Task = {
    ...input,
    parentId,
    id: newTaskId(new Set(tasks.map((t) => t.id))),
    archived: false,
    order: nextOrder(tasks, parentId),
    sessions: [],
    createdAt: now,
    updatedAt: now,
  };
  commit((document) => ({ ...document, tasks: [...document.tasks, task] }));
  return task;
}

export function updateTask(taskId: string, changes: Partial<Task>): void {
  const task = changes.status === 'done' ? getDocument().tasks.find((t) => t.id === taskId) : undefined;
  if (task !== undefined && completesRepeat(task, { ...task, ...changes })) finishRepeating(task, changes);
  else updateTasks([taskId], () => changes);
}

// Whether a change makes a repeating task done: the moment its next occurrence is due.
export function completesRepeat(before: Task, after: Pick<Task, 'status' | 'repeat'>): boolean {
  return before.status !== 'done' && after.status === 'done' && repeatOf(after) !== null;
}

// The change and the next occurrence make one undo step. Later siblings that move to make room keep
// their stamp, as in `reorder`.
function finishRepeating(task: Task, changes: Partial<Task>): void {
  const finished = { ...task, ...changes };
  const now = nowIso();
  const next = nextOccurrence(getDocument().tasks, task, repeatOf(finished)!, todayDate(), now);
  commit((document) => ({
    ...document,
    tasks: [
      ...document.tasks.map((t) => {
        if (t.id === task.id) return { ...t, ...changes, updatedAt: now };
        const order = next.orders.get(t.id);
        return order === undefined ? t : { ...t, order };
      }),
      ...next.added,
    ],
  }));
  showToast(`Tâche terminée — prochaine le ${formatLongDay(next.day)}`, true);
}

export function setStatus(taskId: string, status: TaskStatus): void {
  updateTask(taskId, { status });
}

// Orders become the positions in the list; nothing is stamped.
export function reorder(taskIds: readonly string[]): void {
  const position = new Map(taskIds.map((id, index) => [id, index]));
  commit((document) => ({
    ...document,
    tasks: document.tasks.map((task) => {
      const order = position.get(task.id);
      return order === undefined || order === task.order ? task : { ...task, order };
    }),
  }));
}

// A top-level task goes to the archives, or comes back, with all its descendants.
export function setArchived(taskId: string, archived: boolean): void {
  const { tasks } = getDocument();
  const task = tasks.find((t) => t.id === taskId);
  if (task === undefined || task.parentId !== null) return;
  updateTasks([taskId, ...descendantsIn(taskId, childrenByParent(tasks))], () => ({ archived }));
  showToast(archived ? 'Tâche archivée' : 'Tâche restaurée', true);
}

// Removes the task and its descendants, and every sub-session about them; sessions left with
// nothing are dropped. Folders stay on disk.
export function deleteTask(taskId: string): void {
  const { tasks } = getDocument();
  if (!tasks.some((t) => t.id === taskId)) return;
  const removed = new Set([taskId, ...descendantsIn(taskId, childrenByParent(tasks))]);
  commit((document) => ({
    ...document,
    tasks: document.tasks.flatMap((task) => (removed.has(task.id) ? [] : [withoutSubSessionsAbout(task, removed)])),
  }));
  const descendants = removed.size - 1;
  showToast(descendants > 0 ? `Tâche et ${descendants} sous-tâche(s) supprimées` : 'Tâche supprimée', true);
}

function withoutSubSessionsAbout(task: Task, removed: ReadonlySet<string>): Task {
  const touched = task.sessions.some(
    (session) => isEmptySession(session) || session.subSessions.some((sub) => removed.has(sub.taskId)),
  );
  if (!touched) return task;
  const sessions = task.sessions
    .map((session) =>
      session.subSessions.some((sub) => removed.has(sub.taskId))
        ? { ...session, subSessions: session.subSessions.filter((sub) => !removed.has(sub.taskId)) }
        : session,
    )
    .filter((session) => !isEmptySession(session));
  return { ...task, sessions };
}
