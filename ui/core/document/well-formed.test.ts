// Tests of the replacement of lone surrogates.
import { describe, expect, it } from 'vitest';
import { wellFormed } from './well-formed';

describe('wellFormed', () => {
  it.each([
    ['plain text', 'Tâche été', 'Tâche été'],
    ['a pair kept whole', 'a\uD83D\uDE00b', 'a\uD83D\uDE00b'],
    ['a lone high half', 'a\uD83Db', 'a\uFFFDb'],
    ['a lone low half', 'a\uDE00b', 'a\uFFFDb'],
    ['a high half at the end', 'fin\uD83D', 'fin\uFFFD'],
    ['halves in the wrong order', '\uDE00\uD83D', '\uFFFD\uFFFD'],
    ['two high halves then a low one', '\uD83D\uD83D\uDE00', '\uFFFD\uD83D\uDE00'],
  ])('%s', (_, text, expected) => {
    expect(wellFormed(text)).toBe(expected);
  });
});
