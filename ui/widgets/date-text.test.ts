import { describe, expect, it } from 'vitest';
import { addDays, addMonths } from '../core/dates';
import { frenchDay, monthWeeks, parseFrenchDay, weekdayOf } from './date-text';

describe('typed dates', () => {
  it.each([
    ['09/04/2026', '2026-04-09'],
    ['9/4/2026', '2026-04-09'],
    ['09.04.2026', '2026-04-09'],
    ['09-04-2026', '2026-04-09'],
    ['09042026', '2026-04-09'],
    [' 29/02/2024 ', '2024-02-29'],
    ['', null],
    ['   ', null],
    ['29/02/2026', undefined], // no such day
    ['31/04/2026', undefined],
    ['00/04/2026', undefined],
    ['09/13/2026', undefined],
    ['09/04/202', undefined], // year still being typed
    ['09/04', undefined],
    ['2026-04-09', undefined], // not the French order
    ['aa/bb/cccc', undefined],
  ])('%j reads as %j', (text, day) => {
    expect(parseFrenchDay(text)).toBe(day);
  });

  it('writes stored days in French order and nothing as an empty text', () => {
    expect(frenchDay('2026-04-09')).toBe('09/04/2026');
    expect(frenchDay(null)).toBe('');
  });
});

describe('calendar arithmetic', () => {
  it.each([
    ['2026-01-31', 1, '2026-02-28'],
    ['2024-01-31', 1, '2024-02-29'],
    ['2026-03-15', -3, '2025-12-15'],
    ['2026-12-31', 12, '2027-12-31'],
  ])('%s plus %i months is %s', (day, n, expected) => {
    expect(addMonths(day, n)).toBe(expected);
  });

  it('steps days over month and year ends, and across the change to summer time', () => {
    expect(addDays('2026-12-31', 1)).toBe('2027-01-01');
    expect(addDays('2026-03-01', -1)).toBe('2026-02-28');
    expect(addDays('2026-03-28', 2)).toBe('2026-03-30');
  });

  it('lays a month out in weeks from Monday', () => {
    expect(weekdayOf('2026-04-01')).toBe(2); // a Wednesday
    const weeks = monthWeeks('2026-04-17');
    expect(weeks[0]).toEqual([null, null, '2026-04-01', '2026-04-02', '2026-04-03', '2026-04-04', '2026-04-05']);
    expect(weeks.flat().filter(Boolean)).toHaveLength(30);
    expect(weeks.at(-1)!.at(-1)).toBeNull();
  });
});
