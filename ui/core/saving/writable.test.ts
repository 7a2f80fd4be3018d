import { describe, expect, it } from 'vitest';
import { checkWritable, nestedAtMost } from './writable';
import { makeDocument, makeTask } from '../test-fixtures';
import type { VelmoraDocument } from '../document/document';

const nested = (depth: number) => '['.repeat(depth) + ']'.repeat(depth);

describe('nesting depth', () => {
  it.each([
    ['a text', '"x"', 0, true],
    ['an empty array', '[]', 0, false],
    ['an empty array', '[]', 1, true],
    ['three arrays', nested(3), 3, true],
    ['three arrays', nested(3), 2, false],
    ['an object in an array', '[{"a":1}]', 2, true],
    ['an object in an array', '[{"a":{}}]', 2, false],
    ['a member named __proto__', '{"__proto__":[[[]]]}', 3, false],
    ['a member named __proto__', '{"__proto__":[[[]]]}', 4, true],
  ])('%s (%s) within %i levels: %s', (_name, text, levels, within) => {
    expect(nestedAtMost(JSON.parse(text), levels)).toBe(within);
  });
});

describe('the start-up check that a document can be written back', () => {
  const withExtra = (extra: unknown) =>
    ({ ...makeDocument([{ ...makeTask('A1'), extra } as never]) }) as VelmoraDocument;

  it('passes an ordinary document and one nested deep but still writable', () => {
    expect(() => checkWritable(withExtra({ a: [1, 'b'] }))).not.toThrow();
    expect(() => checkWritable(withExtra(JSON.parse(nested(2_000))))).not.toThrow();
  });

  it('refuses one the serialiser cannot write, with its error', () => {
    expect(() => checkWritable(withExtra(JSON.parse(nested(100_000))))).toThrow(RangeError);
  });
});
