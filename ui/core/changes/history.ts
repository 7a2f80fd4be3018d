// Undo and redo stacks of whole documents, oldest first. The undo stack keeps the newest
// `HISTORY_LIMIT` entries; the redo stack only holds entries taken from it, so it never grows beyond.
//
// The newest entry of each stack is a whole document, handed back as it was. Every older entry keeps
// its task array as the difference from the entry above it, so it holds only the records its change
// rebuilt and not a whole array of its own; it becomes whole again when it reaches the top. That
// difference is the change's own task difference reversed, so it costs what the change touched. Undo and
// redo hand back, with the document, its task difference from the current one, taken from those known.
import type { Task, VelmoraDocument } from '../document/document';
import { applyDelta, diffTasks, reversedDelta, type TaskDelta } from '../derived/task-delta';

// A task difference known from one array to the next: the one a change brought, or the one an entry
// was made whole again by (each is kept under the array it starts from, and read both ways).
interface Followed {
  next: readonly Task[];
  tasks: TaskDelta;
}

// Held weakly by the array the difference starts from: it must not keep a past array alive.
type Known = WeakMap<readonly Task[], Followed>;

// The difference from `from` to `to`, when one is known either way; then neither array is walked.
function knownDelta(known: Known, from: readonly Task[], to: readonly Task[]): TaskDelta | undefined {
  const ahead = known.get(from);
  if (ahead?.next === to) return ahead.tasks;
  const back = known.get(to);
  if (back?.next === from) return reversedDelta(to, back.tasks);
  return undefined;
}

export const HISTORY_LIMIT = 100;

class Compact {
  constructor(
    readonly rest: Omit<VelmoraDocument, 'tasks'>, // everything but the tasks, shared with the document
    readonly tasks: TaskDelta, // from the tasks of the entry above to this document's
  ) {}
}

type Entry = VelmoraDocument | Compact;

function compact(document: VelmoraDocument, above: readonly Task[], known: Known): Compact {
  const { tasks, ...rest } = document;
  return new Compact(rest, knownDelta(known, above, tasks) ?? diffTasks(above, tasks));
}

// The entry as a whole document again; the difference that made it is kept, for when it is handed back.
function whole(entry: Entry, above: readonly Task[], known: Known): VelmoraDocument {
  if (!(entry instanceof Compact)) return entry;
  const tasks = applyDelta(above, entry.tasks);
  if (entry.tasks.kind === 'script') known.set(tasks, { next: above, tasks: reversedDelta(above, entry.tasks) });
  return { ...entry.rest, tasks };
}

function push(stack: Entry[], document: VelmoraDocument, known: Known): void {
  const top = stack.length - 1;
  if (top >= 0) stack[top] = compact(stack[top] as VelmoraDocument, document.tasks, known);
  stack.push(document);
}

function pop(stack: Entry[], known: Known): VelmoraDocument | undefined {
  const document = stack.pop() as VelmoraDocument | undefined;
  const top = stack.length - 1;
  if (document !== undefined && top >= 0) stack[top] = whole(stack[top], document.tasks, known);
  return document;
}

// A document handed back by undo or redo, with the task difference from the current one when it is known.
export interface Restored {
  document: VelmoraDocument;
  tasks?: TaskDelta;
}

export class History {
  private readonly undoStack: Entry[] = [];
  private readonly redoStack: Entry[] = [];
  private readonly known: Known = new WeakMap();

  get undoCount(): number {
    return this.undoStack.length;
  }

  get redoCount(): number {
    return this.redoStack.length;
  }

  // A new change: the previous document becomes undoable and whatever was undone is forgotten.
  // `tasks`: the change's task difference, from the previous document's tasks to `next`.
  record(previous: VelmoraDocument, next: readonly Task[], tasks: TaskDelta): void {
    push(this.undoStack, previous, this.known);
    if (tasks.kind === 'script') this.known.set(previous.tasks, { next, tasks }); // a whole one is walked anyway
    if (this.undoStack.length > HISTORY_LIMIT) this.undoStack.shift();
    this.redoStack.length = 0;
  }

  // A document from elsewhere replaced the whole state: nothing before it can be undone or redone.
  clear(): void {
    this.undoStack.length = 0;
    this.redoStack.length = 0;
  }

  // The snapshot to restore, or undefined when there is nothing to undo.
  takeUndo(current: VelmoraDocument): Restored | undefined {
    return this.take(this.undoStack, this.redoStack, current);
  }

  takeRedo(current: VelmoraDocument): Restored | undefined {
    return this.take(this.redoStack, this.undoStack, current);
  }

  private take(from: Entry[], to: Entry[], current: VelmoraDocument): Restored | undefined {
    const document = pop(from, this.known);
    if (document === undefined) return undefined;
    push(to, current, this.known);
    return { document, tasks: knownDelta(this.known, current.tasks, document.tasks) };
  }
}
