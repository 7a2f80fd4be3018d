// The single holder of the current document. The document is a value: every change builds a new
// one (records a change does not touch are shared), so history entries stay intact and views see
// change by identity. Every change is announced to the subscribers and saved.
import { defaultDocument, type Task, type VelmoraDocument } from '../document/document';
import { nowIso } from '../dates';
import { reportError } from '../feedback';
import { createFoldersIn, syncTaskFolders } from '../files/folders';
import { History, type RebuiltPlaces } from './history';
import { requestSave } from '../saving/save-chain';
import { serializeDocumentPieces } from '../saving/serialize';
import { placesIfIndexed } from '../derived/task-index';
import { tellRebuilt } from '../derived/task-delta';
import { indexById, topLevelAncestor } from '../document/tree';

// Views reach the store's hooks and failure reporting from here too.
export { reportError, setErrorHook, setToastHook } from '../feedback';

type Listener = () => void;

let current: VelmoraDocument = defaultDocument;
// The document data.json holds as far as the store knows: loaded from it, or last saved to it.
let onDisk: VelmoraDocument | undefined;
const subscribers = new Set<Listener>();
const history = new History();

export function getDocument(): VelmoraDocument {
  return current;
}

export function subscribe(listener: Listener): () => void {
  const entry = () => listener(); // own entry, so the same function may subscribe twice
  subscribers.add(entry);
  return () => subscribers.delete(entry);
}

function notify(): void {
  for (const listener of [...subscribers]) {
    try {
      listener();
    } catch (failure) {
      reportError(failure); // a failing view must not keep the change from being saved
    }
  }
}

// The text is made when the save goes, from the document current then (see save-chain.ts).
export function queueSave(): Promise<void> {
  let saving = current;
  return requestSave(
    () => serializeDocumentPieces((saving = current)),
    () => void (onDisk = saving),
  );
}

// Whether every change has reached data.json: false while a save is pending and after one failed.
export function documentIsSaved(): boolean {
  return current === onDisk;
}

export function commit(update: (document: VelmoraDocument) => VelmoraDocument, recordHistory = true): void {
  const previous = current;
  lastRebuilt = undefined;
  current = update(previous);
  if (recordHistory) history.record(previous, rebuiltBy(previous, current));
  notify();
  void queueSave();
}

// Replaces the listed tasks by their patched copies, stamped with one time; the stamp comes last
// so that a patch cannot choose it.
export function updateTasks(taskIds: Iterable<string>, patch: (task: Task) => Partial<Task>): void {
  const stamp = nowIso();
  const ids = new Set(taskIds);
  const stamped = (task: Task): Task => ({ ...task, ...patch(task), updatedAt: stamp });
  commit((document) => ({ ...document, tasks: withRebuilt(document.tasks, ids, stamped) }));
}

// The places the last update rebuilt, for the history to keep its entry from them.
let lastRebuilt: (RebuiltPlaces & { before: readonly Task[] }) | undefined;

// The places `withRebuilt` gave while making `after` from `before`, if it made exactly that change.
function rebuiltBy(before: VelmoraDocument, after: VelmoraDocument): RebuiltPlaces | undefined {
  const rebuilt = lastRebuilt;
  lastRebuilt = undefined;
  return rebuilt?.before === before.tasks && rebuilt.next === after.tasks ? rebuilt : undefined;
}

// The array with the tasks of these ids rebuilt in place, in array order. Through the views' task index
// when it is built for this array; otherwise by a look at every record.
function withRebuilt(tasks: readonly Task[], ids: ReadonlySet<string>, rebuild: (task: Task) => Task): Task[] {
  const places = placesIfIndexed(tasks, ids);
  if (places === undefined) return tasks.map((task) => (ids.has(task.id) ? rebuild(task) : task));
  const next = tasks.slice();
  for (const at of places) next[at] = rebuild(tasks[at]);
  lastRebuilt = { before: tasks, next, places };
  tellRebuilt(tasks, next, places);
  return next;
}

// Undo and redo give back tasks and groups; the settings stay as they are now.
export function restoreDocument(snapshot: VelmoraDocument): void {
  const previous = current;
  current = { ...snapshot, settings: previous.settings };
  syncTaskFolders(previous, current);
  notify();
  void queueSave();
}

export function undo(): boolean {
  const snapshot = history.takeUndo(current);
  if (snapshot === undefined) return false;
  restoreDocument(snapshot);
  return true;
}

export function redo(): boolean {
  const snapshot = history.takeRedo(current);
  if (snapshot === undefined) return false;
  restoreDocument(snapshot);
  return true;
}

export function canUndo(): boolean {
  return history.undoCount > 0;
}

export function canRedo(): boolean {
  return history.redoCount > 0;
}

export function createTaskFolders(taskIds: Iterable<string>): void {
  createFoldersIn(current, taskIds);
}

// The top-level ancestor of a task of the current document (the task itself when top-level).
export function topLevelOf(taskId: string): Task | undefined {
  const byId = indexById(current.tasks);
  const task = byId.get(taskId);
  return task === undefined ? undefined : topLevelAncestor(task, byId);
}

// A document another program wrote replaces the whole state, settings included, as at start-up: no
// history before it, and no save (it is what the file holds).
export function replaceDocument(document: VelmoraDocument): void {
  const previous = current;
  current = document;
  onDisk = document;
  history.clear();
  syncTaskFolders(previous, current);
  notify();
}

// Start-up only: the loaded (or seeded) document, without history and without notification.
// `fromDisk` when it is exactly what data.json holds.
export function installDocument(document: VelmoraDocument, fromDisk = false): void {
  current = document;
  if (fromDisk) onDisk = document;
}
