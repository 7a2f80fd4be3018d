// The keys of a view drawn as a tree of rows (the list, the groups view): roving focus over the rows,
// → to unfold or go to the first sub-row, ← to fold or go to the parent row, Enter to open, and Alt+↑/↓
// to move a row among its siblings the way a drop does.
import { linearTarget, moveTarget, parentRow, plainKey, type TreeRow } from './nav-keys';
import { useFoundIds } from './item-ids';
import { type RovingFocus, useRovingFocus } from './roving-focus';

export interface TreeKeyOptions<Row extends TreeRow> {
  rows: readonly Row[];
  // The id of a row.
  idOf: (row: Row) => string;
  // Whether a row has sub-rows to show, and whether they are shown.
  expandable: (id: string) => boolean;
  expanded: (id: string) => boolean;
  onToggle: (id: string) => void;
  onOpen: (id: string) => void;
  preferred: string | null;
  // Drops a row before or after another, as a drag would; absent while rows cannot be moved.
  onMove?: (draggedId: string, targetId: string, after: boolean) => void;
  // Items beside the tree's rows (a header's button, listed after the header): ↑/↓ reach them, → passes them by.
  beside?: (id: string) => boolean;
}

export interface TreeKeys extends RovingFocus {
  // Index of the tab stop among the rows, -1 when there is none.
  tabStopIndex: number;
}

// The ids of some rows, listed once per array of rows: a view drawn again with the same rows lists nothing.
const listed = new WeakMap<readonly unknown[], { idOf: (row: never) => string; ids: string[] }>();

export function rowIds<Row>(rows: readonly Row[], idOf: (row: Row) => string): string[] {
  const known = listed.get(rows);
  if (known?.idOf === idOf) return known.ids;
  const ids = rows.map(idOf);
  listed.set(rows, { idOf, ids });
  return ids;
}

export function useTreeKeys<Row extends TreeRow>(
  container: { current: HTMLElement | null },
  options: TreeKeyOptions<Row>,
): TreeKeys {
  const { rows, idOf, preferred } = options;
  const ids = useFoundIds(rows.length, (index) => idOf(rows[index]));
  const onKey = (event: KeyboardEvent, id: string) => {
    const index = ids.indexOf(id);
    if (index < 0) return null;
    if (event.altKey && !event.ctrlKey && !event.metaKey && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
      const down = event.key === 'ArrowDown';
      const target = options.onMove ? moveTarget(rows, index, down) : -1;
      if (target >= 0) options.onMove!(id, ids.at(target)!, down);
      return true;
    }
    if (!plainKey(event)) return null;
    switch (event.key) {
      case 'Enter':
        options.onOpen(id);
        return true;
      case 'ArrowRight':
        if (!options.expandable(id)) return true;
        if (!options.expanded(id)) {
          options.onToggle(id);
          return true;
        }
        {
          let next = index + 1;
          while (next < ids.length && options.beside?.(ids.at(next)!)) next++;
          return rows[next]?.depth === rows[index].depth + 1 ? ids.at(next)! : true;
        }
      case 'ArrowLeft':
        if (options.expandable(id) && options.expanded(id)) {
          options.onToggle(id);
          return true;
        }
        return ids.at(parentRow(rows, index)) ?? true;
      default:
        return linearTarget(ids, id, event.key);
    }
  };
  const roving = useRovingFocus(container, { ids, preferred, onKey });
  const tabStopIndex = roving.tabStop === null ? -1 : ids.indexOf(roving.tabStop);
  return { ...roving, tabStopIndex };
}
