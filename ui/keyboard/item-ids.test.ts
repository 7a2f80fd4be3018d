import { describe, expect, it } from 'vitest';
import { FoundIds } from './item-ids';

const over = (ids: string[], places: Map<string, number>) => new FoundIds(ids.length, (i) => ids[i], places);

describe('ids found one at a time', () => {
  it('finds an id where it was, where it moved to, and not once it is gone, across drawings', () => {
    const places = new Map<string, number>();
    expect(over(['a', 'b', 'c', 'd'], places).indexOf('c')).toBe(2);
    expect(over(['a', 'b', 'x', 'c'], places).indexOf('c')).toBe(3); // another item took its place
    expect(over(['c', 'a'], places).indexOf('c')).toBe(0); // its last place is past the end
    expect(over(['a', 'b'], places).indexOf('c')).toBe(-1);
  });

  it('reads nothing outside the run, at either end', () => {
    const ids = over(['a', 'b'], new Map());
    expect([ids.at(-1), ids.at(0), ids.at(1), ids.at(2)]).toEqual([undefined, 'a', 'b', undefined]);
  });
});
