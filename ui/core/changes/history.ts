// Undo and redo stacks of whole documents, oldest first. The undo stack keeps the newest
// `HISTORY_LIMIT` entries; the redo stack only holds entries taken from it, so it never grows beyond.
//
// The newest entry of each stack is a whole document, handed back as it was. Every older entry keeps
// its task array as the difference from the entry above it, so it holds only the records its change
// rebuilt and not a whole array of its own; it becomes whole again when it reaches the top. A change that
// says which places of the array it rebuilt has that difference made from the places alone.
import type { Task, VelmoraDocument } from '../document/document';
import { applyDelta, diffTasks, rebuiltAt, type TaskDelta } from '../derived/task-delta';

// The places at which a document's task array and the next one's differ, each a record of the same task
// rebuilt, when the change that made the next one knows them.
export interface RebuiltPlaces {
  next: readonly Task[];
  places: readonly number[];
}

export const HISTORY_LIMIT = 100;

class Compact {
  constructor(
    readonly rest: Omit<VelmoraDocument, 'tasks'>, // everything but the tasks, shared with the document
    readonly tasks: TaskDelta, // from the tasks of the entry above to this document's
  ) {}
}

type Entry = VelmoraDocument | Compact;

function compact(document: VelmoraDocument, above: readonly Task[], rebuilt?: RebuiltPlaces): Compact {
  const { tasks, ...rest } = document;
  return new Compact(rest, rebuilt?.next === above ? rebuiltAt(above, tasks, rebuilt.places) : diffTasks(above, tasks));
}

function whole(entry: Entry, above: readonly Task[]): VelmoraDocument {
  if (!(entry instanceof Compact)) return entry;
  return { ...entry.rest, tasks: applyDelta(above, entry.tasks) };
}

function push(stack: Entry[], document: VelmoraDocument, rebuilt?: WeakMap<VelmoraDocument, RebuiltPlaces>): void {
  const top = stack.length - 1;
  if (top >= 0) {
    const entry = stack[top] as VelmoraDocument;
    stack[top] = compact(entry, document.tasks, rebuilt?.get(entry));
  }
  stack.push(document);
}

function pop(stack: Entry[]): VelmoraDocument | undefined {
  const document = stack.pop() as VelmoraDocument | undefined;
  const top = stack.length - 1;
  if (document !== undefined && top >= 0) stack[top] = whole(stack[top], document.tasks);
  return document;
}

export class History {
  private readonly undoStack: Entry[] = [];
  private readonly redoStack: Entry[] = [];
  private readonly rebuilt = new WeakMap<VelmoraDocument, RebuiltPlaces>();

  get undoCount(): number {
    return this.undoStack.length;
  }

  get redoCount(): number {
    return this.redoStack.length;
  }

  // A new change: the previous document becomes undoable and whatever was undone is forgotten.
  // `rebuilt`: where the change rebuilt records of the previous task array, when it knows.
  record(previous: VelmoraDocument, rebuilt?: RebuiltPlaces): void {
    push(this.undoStack, previous, this.rebuilt);
    if (rebuilt) this.rebuilt.set(previous, rebuilt);
    if (this.undoStack.length > HISTORY_LIMIT) this.undoStack.shift();
    this.redoStack.length = 0;
  }

  // A document from elsewhere replaced the whole state: nothing before it can be undone or redone.
  clear(): void {
    this.undoStack.length = 0;
    this.redoStack.length = 0;
  }

  // The snapshot to restore, or undefined when there is nothing to undo.
  takeUndo(current: VelmoraDocument): VelmoraDocument | undefined {
    const snapshot = pop(this.undoStack);
    if (snapshot !== undefined) push(this.redoStack, current);
    return snapshot;
  }

  takeRedo(current: VelmoraDocument): VelmoraDocument | undefined {
    const snapshot = pop(this.redoStack);
    if (snapshot !== undefined) push(this.undoStack, current);
    return snapshot;
  }
}
