// Stand-ins for the shared modules still being written (actions, widgets, row drag); every import of
// the details components goes through here so that switching to the real modules touches one file.
import type { JSX } from 'preact';
import type { Group, Task, TaskStatus } from '../core/document';
import { commit, getDocument, updateTasks } from '../core/store';
import { compareSiblings, descendantIds, moveInList, nextOrder } from '../core/tree';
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

// ---- widgets
type IconProps = { size?: number } & JSX.SVGAttributes<SVGSVGElement>;
function line(path: string) {
  return ({ size = 16, ...rest }: IconProps) => (
    <svg width={size} height={size} viewBox="0 0 16 16" fill="none" stroke="currentColor" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round" {...rest}><path d={path} /></svg>
  );
}
export const Icon = {
  plus: line('M8 3v10M3 8h10'), cross: line('M4 4l8 8M12 4l-8 8'), folder: line('M2 4h4l2 2h6v7H2z'),
  archive: line('M2 3h12v3H2zM3 6v7h10V6M6 9h4'), restore: line('M3 8a5 5 0 1 0 1.5-3.5M3 3v3h3'),
  trash: line('M3 4h10M6 4V2h4v2M4 4l1 10h6l1-10'), chevronDown: line('M4 6l4 4 4-4'), chevronRight: line('M6 4l4 4-4 4'),
  clock: line('M8 2a6 6 0 1 0 0 12A6 6 0 0 0 8 2zM8 5v3l2 2'), grip: line('M6 4h.01M10 4h.01M6 8h.01M10 8h.01M6 12h.01M10 12h.01'),
};
export function TypeIcon({ sub, size = 16 }: { sub: boolean; size?: number }) {
  return <svg width={size} height={size} viewBox="0 0 16 16" aria-label={sub ? 'Sous-tâche' : 'Tâche'}><rect width="16" height="16" rx="3" fill="#4BADE8" /></svg>;
}
const stop = (e: Event) => e.stopPropagation();
export function StatusPicker({ task }: { task: Task }) {
  return (
    <label class="picker" title="Changer le statut" onClick={stop}>
      <span class={`lozenge lozenge-${task.status} with-caret`}>{statusLabels[task.status]}</span>
      <select aria-label="Statut" value={task.status} onChange={(e) => actions.setStatus(task.id, e.currentTarget.value as TaskStatus)}>
        {statuses.map((s) => <option value={s.id}>{s.label}</option>)}
      </select>
    </label>
  );
}
export function ImportanceBadge({ value }: { value: number }) {
  const level = importanceLevels.find((l) => l.value === value);
  return <span class={`imp imp-${value}`} title={`Importance : ${level?.label ?? value}`}>{value}</span>;
}
export function ImportancePicker({ task }: { task: Task }) {
  return (
    <label class="picker" title="Changer l'importance" onClick={stop}>
      <ImportanceBadge value={task.importance} />
      <select aria-label="Importance" value={task.importance} onChange={(e) => actions.updateTask(task.id, { importance: Number(e.currentTarget.value) })}>
        {importanceLevels.map((l) => <option value={l.value}>{`${l.value} — ${l.label}`}</option>)}
      </select>
    </label>
  );
}
export function OpenFolderButton({ task, className = 'icon-btn small' }: { task: Task; className?: string }) {
  return (
    <button type="button" class={`${className} folder-btn`} title="Ouvrir le dossier" draggable={false} onClick={stop} onMouseDown={stop} data-task={task.id}>
      <Icon.folder size={className.includes('small') ? 14 : 16} />
    </button>
  );
}
export function SubtaskBadge({ done, total }: { done: number; total: number }) {
  if (total === 0) return null;
  return <span class={`subtask-badge${done === total ? ' complete' : ''}`} title={`${done} sous-tâche(s) terminée(s) sur ${total}`}>{done}/{total}</span>;
}
export function ConfirmDialog(p: { title: string; message: string; confirmLabel: string; danger?: boolean; onConfirm: () => void; onCancel: () => void }) {
  return (
    <div class="modal-backdrop"><div class="modal" role="dialog" aria-label={p.title}><h2>{p.title}</h2><p>{p.message}</p>
      <button class="btn btn-subtle" onClick={p.onCancel}>Annuler</button>
      <button class={`btn ${p.danger ? 'btn-danger' : 'btn-primary'}`} onClick={p.onConfirm}>{p.confirmLabel}</button></div></div>
  );
}
export function Modal(p: { title: string; onClose: () => void; footer: JSX.Element; children: JSX.Element | JSX.Element[]; width?: number }) {
  return (
    <div class="modal-backdrop"><div class="modal" role="dialog" aria-label={p.title} style={{ width: p.width ?? 560 }}>
      <div class="modal-header"><h2>{p.title}</h2><button class="icon-btn" title="Fermer" onClick={p.onClose}><Icon.cross /></button></div>
      <div class="modal-body">{p.children}</div><div class="modal-footer">{p.footer}</div></div></div>
  );
}

// ---- row drag
export function useRowDrag(onDrop: (dragged: string, target: string, after: boolean) => void) {
  void onDrop;
  return { dnd: (_id: string, _enabled = true) => ({}), dropClass: (_id: string) => '' };
}
export function siblingReorder(dragged: string, target: string, after: boolean): boolean {
  const current = getDocument();
  const a = current.tasks.find((t) => t.id === dragged);
  const b = current.tasks.find((t) => t.id === target);
  if (!a || !b || a === b || a.parentId !== b.parentId) return false;
  const ids = current.tasks.filter((t) => t.parentId === b.parentId).sort(compareSiblings).map((t) => t.id);
  actions.reorder(moveInList(ids, dragged, target, after));
  return true;
}

export type { Group, Task };
