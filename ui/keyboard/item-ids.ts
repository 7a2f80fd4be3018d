// The ids of a view's items in reading order, as the roving focus and the arrow keys read them: an array,
// or a list that finds one id without listing them all.
import { useRef } from 'preact/hooks';

export interface ItemIds {
  readonly length: number;
  at(index: number): string | undefined;
  indexOf(id: string): number;
}

// A long run of items whose ids are read one at a time. An id is looked for first where it was found the
// drawing before (a small change leaves the items where they were), so that a drawing does not list the
// ids of every item.
export class FoundIds implements ItemIds {
  constructor(
    readonly length: number,
    private readonly idAt: (index: number) => string,
    private readonly places: Map<string, number>,
  ) {}

  at(index: number): string | undefined {
    return index >= 0 && index < this.length ? this.idAt(index) : undefined;
  }

  indexOf(id: string): number {
    const last = this.places.get(id);
    if (last !== undefined && last < this.length && this.idAt(last) === id) return last;
    for (let i = 0; i < this.length; i++) {
      if (this.idAt(i) !== id) continue;
      this.places.set(id, i);
      return i;
    }
    return -1;
  }
}

// The ids of `length` items for one drawing; the places found are kept from drawing to drawing (they are
// those of the tab stop and the selection, a handful).
export function useFoundIds(length: number, idAt: (index: number) => string): FoundIds {
  const places = useRef(new Map<string, number>());
  return new FoundIds(length, idAt, places.current);
}
