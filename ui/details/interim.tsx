// Stand-ins for the task actions while they are being written; every import of
// the details components goes through here so that switching to the real modules touches one file.
import type { Task, TaskStatus } from '../core/document';
import { commit, getDocument, updateTasks } from '../core/store';
import { descendantIds, nextOrder } from '../core/tree';
import { newTaskId } from '../core/ids';
import { nowIso } from '../core/dates';
import { importanceLevels, statusLabels, statuses } from '../core/constants';

export { importanceLevels, statusLabels, statuses };
export { ancestorsOf, childrenByParent, compareSiblings, descendantIds, flattenTree, indexById, moveInList, sessionCountOf, taskPath } from '../core/tree';
export { formatDateTime } from '../core/dates';
export { getDocument, installDocument } from '../core/store';
export { reportError } from '../core/feedback';
export { useSelect } from '../core/use-store';

const commitTasks = (tasks: Task[]) => commit((d) => ({ ...d, tasks }));
type TaskInput = Pick<Task, 'title' | 'description' | 'groupId' | 'importance' | 'status' | 'startDate' | 'endDate'> & { parentId?: string | null };
export const actions = {
  createTask(input: TaskInput): Task {
    const current = getDocument();
    const parentId = input.parentId ?? null;
    const now = nowIso();
    const task: Task = { ...input, parentId, id: newTaskId(new Set(current.tasks.map((t) => t.id))), archived: false,
      order: nextOrder(current.tasks, parentId), sessions: [], createdAt: now, updatedAt: now };
    commitTasks([...current.tasks, task]);
    return task;
  },
  updateTask(id: string, changes: Partial<Task>) { updateTasks([id], () => changes); },
  setStatus(id: string, status: TaskStatus) { updateTasks([id], () => ({ status })); },
  reorder(ids: string[]) { commitTasks(getDocument().tasks.map((t) => (ids.includes(t.id) ? { ...t, order: ids.indexOf(t.id) } : t))); },
  setArchived(id: string, archived: boolean) {
    const t = getDocument().tasks.find((x) => x.id === id);
    if (!t || t.parentId) return;
    updateTasks([id, ...descendantIds(id, getDocument().tasks)], () => ({ archived }));
  },
  deleteTask(id: string) {
    const gone = new Set([id, ...descendantIds(id, getDocument().tasks)]);
    commitTasks(getDocument().tasks.filter((t) => !gone.has(t.id)));
  },
  moveTask(id: string, parentId: string | null): string | null {
    const t = getDocument().tasks.find((x) => x.id === id);
    if (!t || t.parentId === parentId) return null;
    if (parentId && [id, ...descendantIds(id, getDocument().tasks)].includes(parentId)) return 'Une tâche ne peut pas être déplacée dans une de ses sous-tâches.';
    updateTasks([id], () => ({ parentId }));
    return null;
  },
};

export { ConfirmDialog, Icon, ImportanceBadge, ImportancePicker, Modal, OpenFolderButton, StatusPicker, SubtaskBadge, TypeIcon } from '../views/widgets';
export { siblingReorder, useRowDrag } from './row-drag';
