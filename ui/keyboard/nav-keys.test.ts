import { describe, expect, it } from 'vitest';
import { boardTarget, linearTarget, moveTarget, parentRow, radioTarget, tabListTarget } from './nav-keys';

describe('arrow keys over a list', () => {
  const ids = ['a', 'b', 'c'];
  it.each([
    ['a', 'ArrowDown', 'b'],
    ['b', 'ArrowUp', 'a'],
    ['a', 'ArrowUp', null], // at the top: nowhere to go
    ['c', 'ArrowDown', null],
    ['b', 'Home', 'a'],
    ['b', 'End', 'c'],
    ['a', 'Home', null],
    ['a', 'PageDown', null], // not a key of the list
    ['z', 'ArrowDown', null], // an item the list no longer has
  ])('%s + %s → %s', (id, key, expected) => {
    expect(linearTarget(ids, id, key)).toBe(expected);
  });
});

describe('tree rows', () => {
  // A
  //   A1
  //     A1a
  //   A2
  // B
  const depths = [0, 1, 2, 1, 0];
  const rows = depths.map((depth) => ({ depth }));
  it.each([
    [1, 0], // A1's parent is A
    [2, 1],
    [3, 0], // A2 skips A1's sub-row
    [0, -1],
    [4, -1],
  ])('the parent row of row %i is row %i', (index, expected) => {
    expect(parentRow(rows, index)).toBe(expected);
  });

  it.each([
    ['A2 up: before A1, its previous sibling', 3, false, 1],
    ['A1 down: after A2, past its own sub-row', 1, true, 3],
    ['A1 up: onto its parent A, which the drop rule refuses', 1, false, 0],
    ['A2 down: onto B, an uncle, refused alike', 3, true, 4],
    ['A up: nothing above', 0, false, -1],
    ['B down: nothing below', 4, true, -1],
    ['A down: after B, past its whole subtree', 0, true, 4],
  ])('%s', (_name, index, down, expected) => {
    expect(moveTarget(rows, index, down)).toBe(expected);
  });
});

describe('arrow keys over the board', () => {
  const columns = [['a1', 'a2', 'a3'], [], ['c1']];
  it.each([
    ['a1', 'ArrowDown', 'a2'],
    ['a3', 'ArrowDown', null],
    ['a2', 'End', 'a3'],
    ['a3', 'ArrowRight', 'c1'], // the empty column is passed over; the last card stands in for the height
    ['c1', 'ArrowLeft', 'a1'],
    ['c1', 'ArrowRight', null],
    ['a1', 'ArrowLeft', null],
  ])('%s + %s → %s', (id, key, expected) => {
    expect(boardTarget(columns, id, key)).toBe(expected);
  });
});

describe('arrow keys in a radio group of ten', () => {
  it.each([
    [0, 'ArrowRight', 1],
    [0, 'ArrowDown', 1],
    [9, 'ArrowRight', 0], // round to the first
    [0, 'ArrowLeft', 9],
    [5, 'ArrowUp', 4],
    [5, 'Home', 0],
    [5, 'End', 9],
    [5, 'Enter', null],
  ])('from %i, %s checks %s', (index, key, expected) => {
    expect(radioTarget(index, 10, key)).toBe(expected);
  });
});

describe('arrow keys along the four view tabs', () => {
  it.each([
    [0, 'ArrowRight', 1],
    [3, 'ArrowRight', 0], // round to the first
    [0, 'ArrowLeft', 3],
    [2, 'Home', 0],
    [1, 'End', 3],
    [1, 'ArrowDown', null], // a row of tabs: ↑/↓ are not its keys
    [1, 'Enter', null],
  ])('from %i, %s shows %s', (index, key, expected) => {
    expect(tabListTarget(index, 4, key)).toBe(expected);
  });
});
