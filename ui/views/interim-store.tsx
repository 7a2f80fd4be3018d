// Temporary stand-in for the store and the actions until they land in ui/core; every view imports
// them from here so that switching to the real modules touches this file only.
import { useEffect, useState } from 'preact/hooks';
import type { Task, TaskStatus, Theme, VelmoraDocument, ViewKind } from '../core/document';

let current: VelmoraDocument = {
  version: 1, tasks: [], groups: [],
  settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false },
};
const listeners = new Set<() => void>();
const undoStack: VelmoraDocument[] = [];
const redoStack: VelmoraDocument[] = [];
let showError = (msg: string) => console.error(msg);
let showToast = (_msg: string, _undoable: boolean) => {};

export function getDocument(): VelmoraDocument { return current; }
export function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
export function setDocumentForTests(doc: VelmoraDocument): void { current = doc; listeners.forEach((l) => l()); }
export function reportError(e: unknown): void { showError(typeof e === 'string' ? e : String(e)); }
export function setErrorHook(hook: (msg: string) => void): void { showError = hook; }
export function setToastHook(hook: (msg: string, undoable: boolean) => void): void { showToast = hook; }
void showToast;

/** The selected part of the document; redraws the component when the part is another object. */
export function useSelect<T>(select: (d: VelmoraDocument) => T): T {
  const [value, setValue] = useState(() => select(current));
  useEffect(() => {
    const update = () => setValue(() => select(current));
    listeners.add(update);
    update();
    return () => { listeners.delete(update); };
  }, []);
  return value;
}

function commit(next: VelmoraDocument, history = true) {
  if (history) { undoStack.push(current); redoStack.length = 0; }
  current = next;
  listeners.forEach((l) => l());
}
function patchTasks(ids: Set<string>, patch: (t: Task) => Partial<Task>, stamp = true) {
  const now = new Date().toISOString();
  commit({ ...current, tasks: current.tasks.map((t) => (ids.has(t.id) ? { ...t, ...patch(t), ...(stamp ? { updatedAt: now } : {}) } : t)) });
}
function restore(doc: VelmoraDocument) { current = { ...doc, settings: current.settings }; listeners.forEach((l) => l()); }

export const actions = {
  updateTask(id: string, changes: Partial<Task>) { patchTasks(new Set([id]), () => changes); },
  setStatus(id: string, status: TaskStatus) { patchTasks(new Set([id]), () => ({ status })); },
  reorder(ids: string[]) { patchTasks(new Set(ids), (t) => ({ order: ids.indexOf(t.id) }), false); },
  setLastView(view: ViewKind) { if (view !== current.settings.lastView) commit({ ...current, settings: { ...current.settings, lastView: view } }, false); },
  setTheme(theme: Theme) { commit({ ...current, settings: { ...current.settings, theme } }, false); },
  undo(): boolean { const d = undoStack.pop(); if (!d) return false; redoStack.push(current); restore(d); return true; },
  redo(): boolean { const d = redoStack.pop(); if (!d) return false; undoStack.push(current); restore(d); return true; },
};
