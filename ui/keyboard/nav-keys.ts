// Where the arrow keys lead in the views: pure functions of the items' order, kept apart from the DOM.
import type { ItemIds } from './item-ids';

// ↑/↓ to the previous or next item, Home/End to the first or last; null for any other key or at an end.
export function linearTarget(ids: ItemIds, id: string, key: string): string | null {
  const index = ids.indexOf(id);
  if (index < 0) return null;
  const next = { ArrowUp: index - 1, ArrowDown: index + 1, Home: 0, End: ids.length - 1 }[key];
  return next !== undefined && next >= 0 && next < ids.length && next !== index ? (ids.at(next) ?? null) : null;
}

// A row of a tree as drawn: sub-rows follow their parent row one level deeper.
export interface TreeRow {
  depth: number;
}

// Index of the row of the parent: the nearest row above that is one level up; -1 for none.
export function parentRow(rows: readonly TreeRow[], index: number): number {
  const depth = rows[index].depth;
  for (let i = index - 1; i >= 0; i--) {
    if (rows[i].depth < depth) return rows[i].depth === depth - 1 ? i : -1;
  }
  return -1;
}

// Index of the row a keyboard move drops the row at `index` on, as a drag would: Alt+↑ before the nearest row
// above at the same level or higher, Alt+↓ after the nearest row below the row's own sub-rows. A row one
// level up is the parent (or an uncle): the drop rule refuses it as it refuses that drag. -1 at the ends.
export function moveTarget(rows: readonly TreeRow[], index: number, down: boolean): number {
  const depth = rows[index].depth;
  const step = down ? 1 : -1;
  for (let i = index + step; i >= 0 && i < rows.length; i += step) {
    if (rows[i].depth <= depth) return i;
  }
  return -1;
}

// The board: ↑/↓ and Home/End within the card's column, ←/→ to the nearest column in that direction
// that has cards, at the same height or its last card.
export function boardTarget(columns: readonly (readonly string[])[], id: string, key: string): string | null {
  const column = columns.findIndex((ids) => ids.includes(id));
  if (column < 0) return null;
  if (key !== 'ArrowLeft' && key !== 'ArrowRight') return linearTarget(columns[column], id, key);
  const index = columns[column].indexOf(id);
  const step = key === 'ArrowLeft' ? -1 : 1;
  for (let c = column + step; c >= 0 && c < columns.length; c += step) {
    const ids = columns[c];
    if (ids.length > 0) return ids[Math.min(index, ids.length - 1)];
  }
  return null;
}

// The keys no view takes for itself: a modifier other than Shift leaves them to the program.
export function plainKey(event: Pick<KeyboardEvent, 'altKey' | 'ctrlKey' | 'metaKey'>): boolean {
  return !event.altKey && !event.ctrlKey && !event.metaKey;
}

// A row of tabs: ←/→ go round to the previous or next tab, Home/End to the first or last; null for any other key.
export function tabListTarget(index: number, count: number, key: string): number | null {
  if (key === 'ArrowLeft' || key === 'ArrowRight') return radioTarget(index, count, key);
  return key === 'Home' ? 0 : key === 'End' ? count - 1 : null;
}

// A radio group (the colour swatches): the arrows go round to the next or previous entry, Home/End to the
// first or last; the index of the entry to check, or null for any other key.
export function radioTarget(index: number, count: number, key: string): number | null {
  const next = { ArrowRight: index + 1, ArrowDown: index + 1, ArrowLeft: index - 1, ArrowUp: index - 1 }[key];
  if (next !== undefined) return (next + count) % count;
  if (key === 'Home') return 0;
  if (key === 'End') return count - 1;
  return null;
}
