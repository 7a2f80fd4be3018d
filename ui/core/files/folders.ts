// Keeps the task folders on disk in step with the document: the one place that creates and moves them
// (open-folders.ts opens them). Folders are never deleted; each failed command is reported and leaves the
// document as it is.
import type { Task, VelmoraDocument } from '../document/document';
import { hostCreateTaskFolder, hostMoveTaskFolder } from '../host/bridge';
import { reportError } from '../feedback';
import { diffTasks, rebuiltRecords } from '../derived/task-delta';
import { ancestorsOf, indexById, taskPath, type TaskMap } from '../document/tree';

// Moves the folder of a task from its place among `before` to its place among `after`.
export function moveTaskFolder(task: Task, before: TaskMap, after: TaskMap): void {
  hostMoveTaskFolder(taskPath(task, before), taskPath(after.get(task.id) ?? task, after)).catch(reportError);
}

export function createFoldersIn(document: VelmoraDocument, taskIds: Iterable<string>): void {
  const byId = indexById(document.tasks);
  for (const id of taskIds) {
    const task = byId.get(id);
    if (task) hostCreateTaskFolder(taskPath(task, byId)).catch(reportError);
  }
}

// After undo or redo: moved tasks move their folder (descendants travel inside it), tasks that
// reappear get theirs created again; tasks that disappear keep their folder.
// When several tasks of one tree change parent at once (undoing an import), the host runs the
// moves one after another, so each goes from where the earlier moves left the folder: parents
// first in the new tree, a folder that travelled inside its old ancestor's is moved from there,
// and none lands inside a folder that is still to move. Creations come last, as one made first
// inside a folder still to move would stand in that move's way.
export function syncTaskFolders(previous: VelmoraDocument, next: VelmoraDocument): void {
  if (sameTreeAndIds(previous.tasks, next.tasks)) return;
  const oldById = indexById(previous.tasks);
  const newById = indexById(next.tasks);
  const moved = next.tasks.filter((task) => {
    const old = oldById.get(task.id);
    return old !== undefined && old.parentId !== task.parentId;
  });
  const depth = new Map(moved.map((task) => [task, ancestorsOf(task, newById).length]));
  moved.sort((a, b) => depth.get(a)! - depth.get(b)!);
  // Every task as its folder stands so far: tasks still to move where they were.
  const standing = new Map(oldById);
  for (const task of next.tasks) if (!oldById.has(task.id)) standing.set(task.id, task);
  for (const task of moved) {
    const from = taskPath(standing.get(task.id)!, standing);
    standing.set(task.id, task);
    hostMoveTaskFolder(from, taskPath(task, standing)).catch(reportError);
  }
  for (const task of next.tasks) {
    if (!oldById.has(task.id)) hostCreateTaskFolder(taskPath(task, newById)).catch(reportError);
  }
}

// Most undos and redos give back rebuilt records of the same tasks in the same places, none with
// another parent: then no folder moves and none is new. With IDs that repeat (only possible in a
// file written elsewhere) every task of a repeated ID is looked at as above, so they take the long way.
// Held weakly: it must not keep a past array alive.
let knownUnique: WeakRef<readonly Task[]> | null = null;

function sameTreeAndIds(before: readonly Task[], after: readonly Task[]): boolean {
  const rebuilt = rebuiltRecords(diffTasks(before, after), before);
  if (rebuilt === null || rebuilt.some((r) => r.before.parentId !== r.after.parentId)) return false;
  if (!idsUnique(before)) return false;
  knownUnique = new WeakRef(after); // the same IDs in the same places
  return true;
}

function idsUnique(tasks: readonly Task[]): boolean {
  const known = knownUnique?.deref();
  const unique =
    tasks === known ||
    (known !== undefined && rebuiltRecords(diffTasks(known, tasks), known) !== null) ||
    new Set(tasks.map((task) => task.id)).size === tasks.length;
  if (unique) knownUnique = new WeakRef(tasks);
  return unique;
}
