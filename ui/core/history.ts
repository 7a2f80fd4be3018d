// Undo and redo stacks of whole documents, oldest first. The undo stack keeps the newest
// `HISTORY_LIMIT` entries; the redo stack only holds entries taken from it, so it never grows beyond.
import type { VelmoraDocument } from './document';

export const HISTORY_LIMIT = 100;

export class History {
  private readonly undoStack: VelmoraDocument[] = [];
  private readonly redoStack: VelmoraDocument[] = [];

  get undoCount(): number {
    return this.undoStack.length;
  }

  get redoCount(): number {
    return this.redoStack.length;
  }

  // A new change: the previous document becomes undoable and whatever was undone is forgotten.
  record(previous: VelmoraDocument): void {
    this.undoStack.push(previous);
    if (this.undoStack.length > HISTORY_LIMIT) this.undoStack.shift();
    this.redoStack.length = 0;
  }

  // The snapshot to restore, or undefined when there is nothing to undo.
  takeUndo(current: VelmoraDocument): VelmoraDocument | undefined {
    const snapshot = this.undoStack.pop();
    if (snapshot !== undefined) this.redoStack.push(current);
    return snapshot;
  }

  takeRedo(current: VelmoraDocument): VelmoraDocument | undefined {
    const snapshot = this.redoStack.pop();
    if (snapshot !== undefined) this.undoStack.push(current);
    return snapshot;
  }
}
