// The store binding the views use, with a stand-in for the few actions they call until the actions
// land in ui/core; switching to them touches this file only.
import type { Task, TaskStatus, Theme, VelmoraDocument, ViewKind } from '../core/document';
import { commit, getDocument, redo, undo, updateTasks } from '../core/store';

export { getDocument, subscribe } from '../core/store';
export { reportError, setErrorHook, setToastHook } from '../core/feedback';
export { useSelect } from '../core/use-store';

/** Tests only: installs a document as if it had been committed. */
export function setDocumentForTests(doc: VelmoraDocument): void {
  commit(() => doc);
}

export const actions = {
  updateTask(id: string, changes: Partial<Task>) { updateTasks([id], () => changes); },
  setStatus(id: string, status: TaskStatus) { updateTasks([id], () => ({ status })); },
  reorder(ids: string[]) {
    const position = new Map(ids.map((id, i) => [id, i]));
    commit((d) => ({ ...d, tasks: d.tasks.map((t) => (position.has(t.id) ? { ...t, order: position.get(t.id)! } : t)) }));
  },
  setLastView(view: ViewKind) {
    if (view !== getDocument().settings.lastView) commit((d) => ({ ...d, settings: { ...d.settings, lastView: view } }), false);
  },
  setTheme(theme: Theme) { commit((d) => ({ ...d, settings: { ...d.settings, theme } }), false); },
  undo,
  redo,
};
