// Undo and redo stacks of whole documents, oldest first. The undo stack keeps the newest
// `HISTORY_LIMIT` entries; the redo stack only holds entries taken from it, so it never grows beyond.
//
// The newest entry of each stack is a whole document, handed back as it was. Every older entry keeps
// its task array as the difference from the entry above it, so it holds only the records its change
// rebuilt and not a whole array of its own; it becomes whole again when it reaches the top. That
// difference is the change's own task difference reversed, so it costs what the change touched.
import type { Task, VelmoraDocument } from '../document/document';
import { applyDelta, diffTasks, reversedDelta, type TaskDelta } from '../derived/task-delta';

// The task difference of the change that followed a recorded document, and the task array it made.
interface Followed {
  next: readonly Task[];
  tasks: TaskDelta;
}

export const HISTORY_LIMIT = 100;

class Compact {
  constructor(
    readonly rest: Omit<VelmoraDocument, 'tasks'>, // everything but the tasks, shared with the document
    readonly tasks: TaskDelta, // from the tasks of the entry above to this document's
  ) {}
}

type Entry = VelmoraDocument | Compact;

function compact(document: VelmoraDocument, above: readonly Task[], followed?: Followed): Compact {
  const { tasks, ...rest } = document;
  const delta = followed?.next === above ? reversedDelta(tasks, followed.tasks) : diffTasks(above, tasks);
  return new Compact(rest, delta);
}

function whole(entry: Entry, above: readonly Task[]): VelmoraDocument {
  if (!(entry instanceof Compact)) return entry;
  return { ...entry.rest, tasks: applyDelta(above, entry.tasks) };
}

function push(stack: Entry[], document: VelmoraDocument, followed?: WeakMap<VelmoraDocument, Followed>): void {
  const top = stack.length - 1;
  if (top >= 0) {
    const entry = stack[top] as VelmoraDocument;
    stack[top] = compact(entry, document.tasks, followed?.get(entry));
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
  private readonly followed = new WeakMap<VelmoraDocument, Followed>();

  get undoCount(): number {
    return this.undoStack.length;
  }

  get redoCount(): number {
    return this.redoStack.length;
  }

  // A new change: the previous document becomes undoable and whatever was undone is forgotten.
  // `tasks`: the change's task difference, from the previous document's tasks to `next`.
  record(previous: VelmoraDocument, next: readonly Task[], tasks: TaskDelta): void {
    push(this.undoStack, previous, this.followed);
    if (tasks.kind === 'script') this.followed.set(previous, { next, tasks }); // a whole one is walked anyway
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
