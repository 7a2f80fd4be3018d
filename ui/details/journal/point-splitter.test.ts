// Tests of splitting typed text into points.
import { describe, expect, it } from 'vitest';
import { splitPoints } from './point-splitter';

describe('splitPoints', () => {
  it.each([
    ['plain line', 'Réunion de lancement', ['Réunion de lancement']],
    ['hyphen marker', '- Réunion', ['Réunion']],
    ['asterisk marker', '* Réunion', ['Réunion']],
    ['bullet marker', '• Réunion', ['Réunion']],
    ['marker without space after', '-Réunion', ['Réunion']],
    ['white space before the marker', '   \t- Réunion', ['Réunion']],
    ['numbered with full stop', '1. Réunion', ['Réunion']],
    ['numbered with parenthesis', '12) Réunion', ['Réunion']],
    ['numbered without space', '3.Réunion', ['Réunion']],
    ['only one marker is removed', '- - Réunion', ['- Réunion']],
    ['a decimal reads as a numbered marker', '3.5 jours de tests', ['5 jours de tests']],
    ['hyphen before a number', '-5 % de budget', ['5 % de budget']],
    ['digits without a full stop stay', '2025 clôturé', ['2025 clôturé']],
    ['empty lines are dropped', 'a\n\n   \nb', ['a', 'b']],
    ['lines holding only a marker are dropped', '-\n*\n•\n1.\n2)\n  -  ', []],
    ['inner white space kept, outer trimmed', '  Réunion   de  lancement  ', ['Réunion   de  lancement']],
    ['carriage returns of pasted text', '- a\r\n- b\r\n', ['a', 'b']],
    ['empty text', '', []],
  ])('%s', (_name, text, points) => {
    expect(splitPoints(text)).toEqual(points);
  });

  it('takes off a marker again when a stored point is split once more', () => {
    const once = splitPoints('- - Réunion');
    expect(splitPoints(once.join('\n'))).toEqual(['Réunion']);
  });
});
