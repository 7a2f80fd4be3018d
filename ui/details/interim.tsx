// Stand-ins for the shared core and widget modules while they are being written; every import of the
// details components goes through here so that switching to the real modules touches one file.
import { useEffect, useState } from 'preact/hooks';
import type { JSX } from 'preact';
import type { Group, Task, TaskStatus, VelmoraDocument } from '../core/document';

export const statusOrder: TaskStatus[] = ['todo', 'inprogress', 'done'];
export const statusLabels: Record<TaskStatus, string> = { todo: 'À faire', inprogress: 'En cours', done: 'Terminé' };
export const importanceLevels = [
  { value: 5, label: 'Critique' }, { value: 4, label: 'Haute' }, { value: 3, label: 'Moyenne' },
  { value: 2, label: 'Basse' }, { value: 1, label: 'Minime' },
];

// ---- tree
export function compareSiblings(a: Task, b: Task): number {
  return a.order - b.order || (a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : 0);
}
export function indexById<T extends { id: string }>(items: T[]): Map<string, T> {
  return new Map(items.map((t) => [t.id, t]));
}
export function childrenByParent(tasks: Task[]): Map<string, Task[]> {
  const map = new Map<string, Task[]>();
  for (const t of tasks) if (t.parentId) (map.get(t.parentId) ?? map.set(t.parentId, []).get(t.parentId)!).push(t);
  for (const list of map.values()) list.sort(compareSiblings);
  return map;
}
export function descendantIds(id: string, tasks: Task[]): string[] {
  const children = childrenByParent(tasks);
  const out: string[] = [];
  const seen = new Set<string>();
  const stack = [id];
  while (stack.length) {
    for (const c of children.get(stack.pop()!) ?? []) {
      if (seen.has(c.id) || c.id === id) continue;
      seen.add(c.id); out.push(c.id); stack.push(c.id);
    }
  }
  return out;
}
export function ancestorsOf(task: Task, byId: Map<string, Task>): Task[] {
  const out: Task[] = [];
  let p = task.parentId ? byId.get(task.parentId) : undefined;
  while (p && out.length < 100 && !out.includes(p)) { out.unshift(p); p = p.parentId ? byId.get(p.parentId) : undefined; }
  return out;
}
export function taskPath(task: Task, byId: Map<string, Task>): string[] {
  return [...ancestorsOf(task, byId).map((t) => t.id), task.id];
}
export function sessionCountOf(task: Task, byId: Map<string, Task>): number {
  if (!task.parentId) return task.sessions.length;
  const top = ancestorsOf(task, byId)[0];
  if (!top) return 0;
  let n = 0;
  for (const s of top.sessions) for (const sub of s.subSessions) if (sub.taskId === task.id) n++;
  return n;
}
export function flattenTree(tasks: Task[]): { task: Task; depth: number }[] {
  const children = childrenByParent(tasks);
  const out: { task: Task; depth: number }[] = [];
  const walk = (t: Task, depth: number) => {
    out.push({ task: t, depth });
    if (depth < 50) for (const c of children.get(t.id) ?? []) walk(c, depth + 1);
  };
  tasks.filter((t) => !t.parentId).sort(compareSiblings).forEach((t) => walk(t, 0));
  return out;
}
export function moveInList(ids: string[], moved: string, target: string, after: boolean): string[] {
  const rest = ids.filter((i) => i !== moved);
  const at = rest.indexOf(target);
  if (at < 0) return ids;
  rest.splice(after ? at + 1 : at, 0, moved);
  return rest;
}
export function formatDateTime(iso: string): string {
  return new Intl.DateTimeFormat('fr-FR', { dateStyle: 'medium', timeStyle: 'short' }).format(new Date(iso));
}

// ---- store
let current: VelmoraDocument = { version: 1, tasks: [], groups: [], settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false } };
const listeners = new Set<() => void>();
export function getDocument(): VelmoraDocument { return current; }
export function setDocumentForTests(doc: VelmoraDocument): void { current = doc; listeners.forEach((l) => l()); }
export function reportError(e: unknown): void { console.error(e); }
export function useDocument<T>(select: (d: VelmoraDocument) => T): T {
  const [value, setValue] = useState(() => select(current));
  useEffect(() => {
    const l = () => setValue(() => select(current));
    listeners.add(l);
    return () => { listeners.delete(l); };
  }, []);
  return value;
}
function commitTasks(next: Task[]) { setDocumentForTests({ ...current, tasks: next }); }
function stamp(ids: Set<string>, patch: (t: Task) => Partial<Task>) {
  const now = new Date().toISOString();
  commitTasks(current.tasks.map((t) => (ids.has(t.id) ? { ...t, ...patch(t), updatedAt: now } : t)));
}
type TaskInput = Pick<Task, 'title' | 'description' | 'groupId' | 'importance' | 'status' | 'startDate' | 'endDate'> & { parentId?: string | null };
export const actions = {
  createTask(input: TaskInput): Task {
    const parentId = input.parentId ?? null;
    const siblings = current.tasks.filter((t) => t.parentId === parentId);
    const now = new Date().toISOString();
    const task: Task = { ...input, parentId, id: Math.random().toString(16).slice(2, 8).toUpperCase(), archived: false,
      order: siblings.reduce((m, t) => Math.max(m, t.order + 1), 0), sessions: [], createdAt: now, updatedAt: now };
    commitTasks([...current.tasks, task]);
    return task;
  },
  updateTask(id: string, changes: Partial<Task>) { stamp(new Set([id]), () => changes); },
  setStatus(id: string, status: TaskStatus) { stamp(new Set([id]), () => ({ status })); },
  reorder(ids: string[]) { commitTasks(current.tasks.map((t) => (ids.includes(t.id) ? { ...t, order: ids.indexOf(t.id) } : t))); },
  setArchived(id: string, archived: boolean) {
    const t = current.tasks.find((x) => x.id === id);
    if (!t || t.parentId) return;
    stamp(new Set([id, ...descendantIds(id, current.tasks)]), () => ({ archived }));
  },
  deleteTask(id: string) {
    const gone = new Set([id, ...descendantIds(id, current.tasks)]);
    commitTasks(current.tasks.filter((t) => !gone.has(t.id)));
  },
  moveTask(id: string, parentId: string | null): string | null {
    const t = current.tasks.find((x) => x.id === id);
    if (!t || t.parentId === parentId) return null;
    if (parentId && [id, ...descendantIds(id, current.tasks)].includes(parentId)) return 'Une tâche ne peut pas être déplacée dans une de ses sous-tâches.';
    stamp(new Set([id]), () => ({ parentId }));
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
        {statusOrder.map((s) => <option value={s}>{statusLabels[s]}</option>)}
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
  const a = current.tasks.find((t) => t.id === dragged);
  const b = current.tasks.find((t) => t.id === target);
  if (!a || !b || a === b || a.parentId !== b.parentId) return false;
  const ids = current.tasks.filter((t) => t.parentId === b.parentId).sort(compareSiblings).map((t) => t.id);
  actions.reorder(moveInList(ids, dragged, target, after));
  return true;
}

export type { Group, Task };
