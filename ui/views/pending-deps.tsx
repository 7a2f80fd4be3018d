// TEMPORARY: stand-ins for pieces other branches are landing (core tree/store/actions/bridge, widgets, drag).
// Replaced by direct imports as soon as they land; nothing here ships.
import type { ComponentChildren } from 'preact';
import type { Group, Task, TaskStatus, VelmoraDocument } from '../core/document';

export const statusIds: TaskStatus[] = ['todo', 'inprogress', 'done'];
export const statusLabels: Record<TaskStatus, string> = { todo: 'À faire', inprogress: 'En cours', done: 'Terminé' };
export const groupPalette = ['#0C66E4', '#1F845A', '#E2B203', '#C9372C', '#6E5DC6', '#1D7AFC', '#E56910', '#AE4787', '#22A06B', '#626F86'];

export function compareSiblings(a: Task, b: Task): number {
  return a.order - b.order || (a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : 0);
}
export function moveInList(ids: string[], moved: string, target: string, after: boolean): string[] {
  const rest = ids.filter((id) => id !== moved);
  const at = rest.indexOf(target);
  if (at < 0) return ids;
  rest.splice(after ? at + 1 : at, 0, moved);
  return rest;
}
export function dayNumber(day: string): number {
  const [y, m, d] = day.split('-').map(Number);
  return Math.round(Date.UTC(y, m - 1, d) / 86_400_000);
}
export function dayNumberToDate(n: number): Date {
  return new Date(n * 86_400_000);
}
export function todayDate(): string {
  const now = new Date();
  const p = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${p(now.getMonth() + 1)}-${p(now.getDate())}`;
}

let doc: VelmoraDocument = { version: 1, tasks: [], groups: [], settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false } };
export const getDocument = () => doc;
export function useStore<T>(select: (d: VelmoraDocument) => T): T {
  return select(doc);
}
export function reportError(e: unknown) {
  console.error(e);
}
export const actions = {
  setStatus(_id: string, _s: TaskStatus) {},
  reorder(_ids: string[]) {},
  addGroup(_name: string, _color?: string): Group | undefined { return undefined; },
  updateGroup(_id: string, _c: Partial<Group>) {},
  deleteGroup(_id: string) {},
  setCloseToTray(_v: boolean) {},
  importData(_text: string, _mode: 'merge' | 'replace'): number { return 0; },
};
export { doc as _doc };
export const hostGetAutostart = async () => false;
export const hostSetAutostart = async (_v: boolean) => {};
export const hostAppVersion = async () => 'dev';
export const hostExportFile = async (name: string, _c: string) => name;
export const hostOpenDataFolder = async () => {};
export const buildBackupExport = (_d: VelmoraDocument) => ({ name: 'x.json', text: '' });
export const buildCsvExports = (_d: VelmoraDocument) => [{ name: 'a.csv', text: '' }, { name: 'b.csv', text: '' }];

export const Modal = (p: { title: string; onClose: () => void; width?: number; footer?: ComponentChildren; children?: ComponentChildren }) => (
  <div class="modal-backdrop"><div class="modal" role="dialog" aria-label={p.title} style={{ width: p.width ?? 560 }}>
    <div class="modal-header"><h2>{p.title}</h2></div><div class="modal-body">{p.children}</div><div class="modal-footer">{p.footer}</div></div></div>
);
export const ToggleRow = (p: { label: string; hint?: string; checked: boolean; onChange: (v: boolean) => void }) => (
  <label class="toggle-row"><span class="toggle-text">{p.label}<span class="muted small">{p.hint}</span></span>
    <input type="checkbox" class="toggle" checked={p.checked} onChange={(e) => p.onChange((e.currentTarget as HTMLInputElement).checked)} /></label>
);
export const Icon = (p: { name: string; size?: number; class?: string }) => <svg class={p.class} width={p.size ?? 16} height={p.size ?? 16} />;
export const TypeIcon = (_p: { sub: boolean; size?: number }) => <svg width={16} height={16} />;
export const StatusPicker = (p: { task: Task }) => <label class="picker">{statusLabels[p.task.status]}</label>;
export const ImportancePicker = (p: { task: Task }) => <label class="picker">{p.task.importance}</label>;
export const StatusLozenge = (p: { status: TaskStatus }) => <span class={`lozenge lozenge-${p.status}`}>{statusLabels[p.status]}</span>;
export const GroupTag = (p: { group: Group | null | undefined }) => (p.group ? <span class="group-tag">{p.group.name}</span> : <span class="muted">—</span>);
export const DateChip = (p: { date: string | null; status: TaskStatus }) => (p.date ? <span class="date">{p.date}</span> : <span class="muted">—</span>);
export const SubtaskBadge = (p: { total: number; done: number }) => (p.total ? <span class="subtask-badge">{p.done}/{p.total}</span> : null);
export const OpenFolderButton = (_p: { task: Task; className?: string }) => <button class="icon-btn small folder-btn" title="Ouvrir le dossier" />;

export interface RowDrag {
  dnd(id: string, enabled?: boolean): Record<string, unknown>;
  dropClass(id: string): string;
}
export function useRowDrag(_onDrop: (dragged: string, target: string, after: boolean) => void): RowDrag {
  return { dnd: () => ({}), dropClass: () => '' };
}
