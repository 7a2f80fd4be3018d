// Tests of the count phrases.
import { expect, it } from 'vitest';
import { countPhrase } from './count-phrase';

it.each([
  [0, 'point', '0 point'],
  [1, 'point', '1 point'],
  [2, 'point', '2 points'],
  [3, 'sous-session', '3 sous-sessions'],
])('countPhrase(%i, %s) is "%s"', (count, word, phrase) => {
  expect(countPhrase(count, word)).toBe(phrase);
});
