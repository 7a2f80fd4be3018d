// Keeps the task folders on disk in step with the document: the one place that creates and moves them
// (open-folders.ts opens them). Folders are never deleted; each failed command is reported and leaves the
// document as it is.
import type { Task, VelmoraDocument } from '../document/document';
import type { Change, Store } from '../changes/store';
import { hostCreateTaskFolder, hostMoveTaskFolder } from '../host/bridge';
import { reportError } from '../feedback';
import { diffTasks, rebuiltRecords, type TaskDelta } from '../derived/task-delta';
import { idsUniqueIfIndexed } from '../derived/task-index';
import { ancestorsOf, indexById, taskPath } from '../document/tree';

// Every change of the store: moved tasks move their folder, new ones get theirs, imported ones too.
export function moveFoldersWithTasks(store: Store): () => void {
  return store.subscribe(followChange);
}

// Most changes rebuild records under the same parent, or leave some out: then no folder moves and none
// is new. A change of the user's that only adds tasks makes their folders. The rest take the long way
// below, and so do undo, redo and a document from disk when IDs repeat (only possible in a file written
// elsewhere), since every task of a repeated ID is then looked at.
function followChange({ previous, next, source, tasks }: Change): void {
  if (source === 'import') return createTaskFolders(recordsOfItsOwn(tasks, previous.tasks), next.tasks);
  const touched = touchedBy(tasks, previous.tasks);
  if (touched !== undefined && source === 'user') return createTaskFolders(touched, next.tasks);
  if (touched?.length === 0 && idsUnique(previous.tasks, next.tasks)) return;
  syncTaskFolders(previous, next);
}

// The records a change brought, in array order: every record of the next array that the previous one lacks.
function recordsOfItsOwn(delta: TaskDelta, previous: readonly Task[]): readonly Task[] {
  if (delta.kind === 'script') return delta.records;
  const kept = new Set(previous);
  return delta.tasks.filter((task) => !kept.has(task));
}

function createTaskFolders(added: readonly Task[], tasks: readonly Task[]): void {
  if (added.length === 0) return;
  const byId = indexById(tasks);
  for (const task of added) hostCreateTaskFolder(taskPath(task, byId)).catch(reportError);
}

// Moved tasks move their folder (descendants travel inside it), new tasks and tasks that reappear get
// theirs created; tasks that disappear keep their folder.
// When several tasks of one tree change parent at once (undoing an import), the host runs the
// moves one after another, so each goes from where the earlier moves left the folder: parents
// first in the new tree, a folder that travelled inside its old ancestor's is moved from there,
// and none lands inside a folder that is still to move. Creations come last, as one made first
// inside a folder still to move would stand in that move's way.
export function syncTaskFolders(previous: VelmoraDocument, next: VelmoraDocument): void {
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

// The records a change added, in array order, when it moved no task to another parent: each record of
// its own rebuilds one it left out (same task, same parent) or is of a new ID. Undefined otherwise.
function touchedBy(delta: TaskDelta, base: readonly Task[]): Task[] | undefined {
  if (delta.kind === 'whole') return undefined;
  const left = new Map<string, Task>();
  let i = 0;
  for (const step of delta.steps) {
    if (step > 0) i += step;
    for (let n = 0; n < -step; n++, i++) left.set(base[i].id, base[i]);
  }
  const added: Task[] = [];
  for (const own of delta.records) {
    const was = left.get(own.id);
    if (was === undefined) added.push(own);
    else if (was.parentId !== own.parentId) return undefined;
    else left.delete(own.id); // each left out once: two records of one ID would make that ID repeat
  }
  return added;
}

// Held weakly: it must not keep a past array alive.
let knownUnique: WeakRef<readonly Task[]> | null = null;

// Whether no ID repeats among `before`, which `after` then shares (the same IDs, less any left out): told by
// the views' task index when it is built for `before`, else by the last array found so, else by a look.
function idsUnique(before: readonly Task[], after: readonly Task[]): boolean {
  const known = knownUnique?.deref();
  const unique =
    idsUniqueIfIndexed(before) ??
    (before === known ||
      (known !== undefined && rebuiltRecords(diffTasks(known, before), known) !== null) ||
      new Set(before.map((task) => task.id)).size === before.length);
  if (unique) knownUnique = new WeakRef(after);
  return unique;
}
