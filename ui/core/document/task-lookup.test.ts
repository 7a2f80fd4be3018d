// Lookups of successive arrays share one map; each must still read as its own array's.
import { describe, expect, it } from 'vitest';
import { makeTask } from '../test-fixtures';
import { TaskLookup } from './task-lookup';

describe('task lookups sharing one map', () => {
  it('answer for their own array after later changes, by key and when walked', () => {
    const a = makeTask('A');
    const b = makeTask('B');
    const first = new TaskLookup(
      new Map([
        ['A', a],
        ['B', b],
      ]),
    );
    const a2 = { ...a, title: 'deux' };
    const second = first.successorOf([a2]);
    const b3 = { ...b, title: 'trois' };
    const third = second.successorOf([b3]);
    const cases: [TaskLookup, unknown[]][] = [
      [first, [a, b]],
      [second, [a2, b]],
      [third, [a2, b3]],
    ];
    for (const [lookup, records] of cases) {
      expect([lookup.get('A'), lookup.get('B')]).toEqual(records);
      expect([...lookup.values()].every((task, i) => task === records[i])).toBe(true);
      expect(new Map(lookup)).toEqual(
        new Map([
          ['A', records[0]],
          ['B', records[1]],
        ]),
      );
      const walked: unknown[] = [];
      lookup.forEach((task) => walked.push(task));
      expect(walked).toEqual(records);
      expect([lookup.size, lookup.has('A'), lookup.has('Z'), lookup.get('Z')]).toEqual([2, true, false, undefined]);
    }
    expect(() => second.successorOf([])).toThrow();
  });
});
