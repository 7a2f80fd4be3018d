// The holder of the current document. The document is a value: every change builds a new one (records a
// change does not touch are shared), so history entries stay intact and views see change by identity.
// A store changes through `apply` alone, which finds the change's task difference once and hands it to
// the history, the task index and the subscribers. Saving and the task folders subscribe from outside:
// the store knows nothing of either.
import { defaultDocument, type Task, type VelmoraDocument } from '../document/document';
import { nowIso } from '../dates';
import { reportError } from '../feedback';
import { History, type Restored } from './history';
import { carryTaskIndex, placesIfIndexed } from '../derived/task-index';
import { diffTasks, rebuiltAt, type TaskDelta } from '../derived/task-delta';
import { indexById, topLevelAncestor } from '../document/tree';

// Views reach the store's hooks and failure reporting from here too.
export { reportError, setErrorHook, setToastHook } from '../feedback';

// Who made a change: the user (an undoable step; `import` when its tasks come from a backup file), undo or
// redo, data.json written by another program (it clears the history), or the program at start (the example
// data: not undoable).
export type ChangeSource = 'user' | 'import' | 'undo' | 'redo' | 'disk' | 'start';

export interface Change {
  previous: VelmoraDocument;
  next: VelmoraDocument;
  source: ChangeSource;
  tasks: TaskDelta; // from `previous.tasks` to `next.tasks`
}

export type Listener = (change: Change) => void;

export interface Store {
  getDocument(): VelmoraDocument;
  // `tasks`: the task difference, when the caller made the change from known places.
  apply(next: VelmoraDocument, source: ChangeSource, tasks?: TaskDelta): void;
  subscribe(listener: Listener): () => void;
  undo(): boolean;
  redo(): boolean;
  canUndo(): boolean;
  canRedo(): boolean;
}

export function createStore(initial: VelmoraDocument = defaultDocument): Store {
  let current = initial;
  const subscribers = new Set<Listener>();
  const history = new History();

  const apply = (next: VelmoraDocument, source: ChangeSource, known?: TaskDelta) => {
    const previous = current;
    const tasks = known ?? diffTasks(previous.tasks, next.tasks);
    current = next;
    // Undo gives back tasks and groups only: a change to the settings alone is no step of it.
    const step = source === 'user' || source === 'import';
    if (step && (previous.tasks !== next.tasks || previous.groups !== next.groups)) {
      history.record(previous, next.tasks, tasks);
    }
    if (source === 'disk') history.clear();
    carryTaskIndex(previous.tasks, next.tasks, tasks);
    const change: Change = { previous, next, source, tasks };
    for (const listener of [...subscribers]) {
      try {
        listener(change);
      } catch (failure) {
        reportError(failure); // a failing view must not keep the change from the others, nor from the disk
      }
    }
  };

  // Undo and redo give back tasks and groups; the settings stay as they are now.
  const restore = (restored: Restored | undefined, source: 'undo' | 'redo') => {
    if (restored === undefined) return false;
    apply({ ...restored.document, settings: current.settings }, source, restored.tasks);
    return true;
  };

  return {
    getDocument: () => current,
    apply,
    subscribe(listener) {
      const entry: Listener = (change) => listener(change); // own entry, so the same function may subscribe twice
      subscribers.add(entry);
      return () => subscribers.delete(entry);
    },
    undo: () => restore(history.takeUndo(current), 'undo'),
    redo: () => restore(history.takeRedo(current), 'redo'),
    canUndo: () => history.undoCount > 0,
    canRedo: () => history.redoCount > 0,
  };
}

// The program's store: one per page, made at start with the document it starts from (tests make theirs).
let theStore = createStore();

export function startStore(document: VelmoraDocument): Store {
  theStore = createStore(document);
  return theStore;
}

export const getDocument = (): VelmoraDocument => theStore.getDocument();
export const subscribe = (listener: Listener): (() => void) => theStore.subscribe(listener);
export const apply = (next: VelmoraDocument, source: ChangeSource): void => theStore.apply(next, source);
export const undo = (): boolean => theStore.undo();
export const redo = (): boolean => theStore.redo();
export const canUndo = (): boolean => theStore.canUndo();
export const canRedo = (): boolean => theStore.canRedo();

// A change of the user's: the next document made from the current one.
export function commit(
  update: (document: VelmoraDocument) => VelmoraDocument,
  source: 'user' | 'import' = 'user',
): void {
  theStore.apply(update(getDocument()), source);
}

// Replaces the listed tasks by their patched copies, stamped with one time; the stamp comes last
// so that a patch cannot choose it.
export function updateTasks(taskIds: Iterable<string>, patch: (task: Task) => Partial<Task>): void {
  const stamp = nowIso();
  const ids = new Set(taskIds);
  const stamped = (task: Task): Task => ({ ...task, ...patch(task), updatedAt: stamp });
  const document = getDocument();
  const { tasks, change } = withRebuilt(document.tasks, ids, stamped);
  theStore.apply({ ...document, tasks }, 'user', change);
}

// The array with the tasks of these ids rebuilt in place, in array order. Through the views' task index
// when it is built for this array, which also gives the difference from the places alone; otherwise by
// a look at every record.
function withRebuilt(tasks: readonly Task[], ids: ReadonlySet<string>, rebuild: (task: Task) => Task) {
  const places = placesIfIndexed(tasks, ids);
  if (places === undefined) return { tasks: tasks.map((task) => (ids.has(task.id) ? rebuild(task) : task)) };
  const next = tasks.slice();
  for (const at of places) next[at] = rebuild(tasks[at]);
  return { tasks: next, change: rebuiltAt(tasks, next, places) };
}

// The top-level ancestor of a task of the current document (the task itself when top-level).
export function topLevelOf(taskId: string): Task | undefined {
  const byId = indexById(getDocument().tasks);
  const task = byId.get(taskId);
  return task === undefined ? undefined : topLevelAncestor(task, byId);
}
