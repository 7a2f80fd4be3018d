// Drag-and-drop ordering of task rows: a controller that any list of rows (the list view, the board,
// the sub-tasks section) uses to show a drop line before or after the row under the pointer, and the
// rule that moves a task among its siblings.
import { useCallback, useRef, useState } from 'preact/hooks';
import { actions } from '../core/actions';
import { getDocument } from '../core/changes/store';
import { compareSiblings, moveInList } from '../core/document/tree';

// The row showing the drop line, and whether the line is below it.
export interface DropIndicator {
  id: string;
  after: boolean;
}

export type RowDropHandler = (draggedId: string, targetId: string, after: boolean) => void;

// Attributes and listeners that make an element a draggable row and a drop target.
export interface RowDragProps {
  draggable?: boolean;
  onDragStart?: (event: DragEvent) => void;
  onDragOver?: (event: DragEvent) => void;
  onDragLeave?: (event: DragEvent) => void;
  onDrop?: (event: DragEvent) => void;
  onDragEnd?: (event: DragEvent) => void;
}

export interface RowDragController {
  dnd: (id: string, enabled?: boolean) => RowDragProps;
  dropClass: (id: string) => string;
}

type IndicatorUpdate = (update: (current: DropIndicator | null) => DropIndicator | null) => void;

// Below the middle of the row; exactly at the middle counts as before.
function isAfter(event: DragEvent, row: Element): boolean {
  const box = row.getBoundingClientRect();
  return event.clientY > box.top + box.height / 2;
}

export function dropClassFor(indicator: DropIndicator | null, id: string): string {
  if (!indicator || indicator.id !== id) return '';
  return indicator.after ? ' drop-after' : ' drop-before';
}

// The drag behaviour of one row, for a list whose indicator is kept by `setIndicator`.
export function rowDragProps(id: string, setIndicator: IndicatorUpdate, onDrop: RowDropHandler): RowDragProps {
  return {
    draggable: true,
    onDragStart(event) {
      event.dataTransfer?.setData('text/plain', id);
      if (event.dataTransfer) event.dataTransfer.effectAllowed = 'move';
    },
    onDragOver(event) {
      event.preventDefault();
      const after = isAfter(event, event.currentTarget as Element);
      setIndicator((current) => (current && current.id === id && current.after === after ? current : { id, after }));
    },
    onDragLeave(event) {
      const row = event.currentTarget as Element;
      const into = event.relatedTarget as Node | null;
      if (into && row.contains(into)) return;
      setIndicator((current) => (current && current.id === id ? null : current));
    },
    onDrop(event) {
      event.preventDefault();
      event.stopPropagation();
      const dragged = event.dataTransfer?.getData('text/plain') ?? '';
      const after = isAfter(event, event.currentTarget as Element);
      setIndicator(() => null);
      if (dragged && dragged !== id) onDrop(dragged, id, after);
    },
    onDragEnd() {
      setIndicator(() => null);
    },
  };
}

// One controller per list. `dnd` keeps its identity for the life of the list, so memoised rows that
// receive it are redrawn only when their own drop class changes.
export function useRowDrag(onDrop: RowDropHandler): RowDragController {
  const [indicator, setIndicator] = useState<DropIndicator | null>(null);
  const latestDrop = useRef(onDrop);
  latestDrop.current = onDrop;
  const dnd = useCallback(
    (id: string, enabled = true): RowDragProps =>
      enabled ? rowDragProps(id, setIndicator, (a, b, after) => latestDrop.current(a, b, after)) : {},
    [],
  );
  const dropClass = useCallback((id: string) => dropClassFor(indicator, id), [indicator]);
  return { dnd, dropClass };
}

// Moves a task just before or after another task with the same parent, renumbering all the parent's
// children (archived ones too). False, and nothing changed, when the two are not siblings.
export function siblingReorder(draggedId: string, targetId: string, after: boolean): boolean {
  const tasks = getDocument().tasks;
  const dragged = tasks.find((t) => t.id === draggedId);
  const target = tasks.find((t) => t.id === targetId);
  if (!dragged || !target || dragged === target || dragged.parentId !== target.parentId) return false;
  const siblings = tasks
    .filter((t) => t.parentId === target.parentId)
    .sort(compareSiblings)
    .map((t) => t.id);
  actions.reorder(moveInList(siblings, draggedId, targetId, after));
  return true;
}
