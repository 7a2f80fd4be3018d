// Tests of the identity-keyed memo helper.
import { describe, expect, it } from 'vitest';
import { memoByIdentity } from './memo';

describe('memoByIdentity', () => {
  it('keeps one answer per object, computing again only for a new object', () => {
    let calls = 0;
    const lengthOf = memoByIdentity(
      (list: readonly number[]) => (calls++, list.length === 0 ? undefined : list.length),
      { keep: 'each' },
    );
    const a = [1, 2];
    const empty: number[] = [];
    expect([lengthOf(a), lengthOf(a), lengthOf(empty), lengthOf(empty), lengthOf([1, 2])]).toEqual([
      2,
      2,
      undefined,
      undefined,
      2,
    ]);
    expect(calls).toBe(3);
  });

  it('keeps the last answer only, and a widened match compares with the latest arguments', () => {
    let calls = 0;
    const sum = memoByIdentity((list: readonly number[]) => (calls++, list.reduce((s, n) => s + n, 0)), {
      keep: 'last',
      same: ([before], [now]) => before === now || before.length === now.length,
    });
    const a = [1, 2];
    expect([sum(a), sum(a), sum([5, 5]), sum([1, 2, 3]), sum(a)]).toEqual([3, 3, 3, 6, 3]);
    expect(calls).toBe(3);
  });
});
