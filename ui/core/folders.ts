// Keeps the task folders on disk in step with the document. Folders are never deleted; each failed
// command is reported and leaves the document as it is.
import type { VelmoraDocument } from './document';
import { hostCreateTaskFolder, hostMoveTaskFolder } from './bridge';
import { reportError } from './feedback';
import { indexById, taskPath } from './tree';

export function createFoldersIn(document: VelmoraDocument, taskIds: Iterable<string>): void {
  const byId = indexById(document.tasks);
  for (const id of taskIds) {
    const task = byId.get(id);
    if (task) hostCreateTaskFolder(taskPath(task, byId)).catch(reportError);
  }
}

// After undo or redo: moved tasks move their folder (descendants travel inside it), tasks that
// reappear get theirs created again; tasks that disappear keep their folder.
export function syncTaskFolders(previous: VelmoraDocument, next: VelmoraDocument): void {
  const oldById = indexById(previous.tasks);
  const newById = indexById(next.tasks);
  for (const task of next.tasks) {
    const old = oldById.get(task.id);
    if (old === undefined) {
      hostCreateTaskFolder(taskPath(task, newById)).catch(reportError);
    } else if (old.parentId !== task.parentId) {
      hostMoveTaskFolder(taskPath(old, oldById), taskPath(task, newById)).catch(reportError);
    }
  }
}
