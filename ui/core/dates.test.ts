// Tests of the date functions on both sides of UTC.
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  dateFromToday,
  dayNumber,
  dayNumberToDate,
  formatDateTime,
  formatDay,
  timestampDaysAgo,
  todayDate,
} from './dates';

// The suites run under time zones on both sides of UTC (see the CTest entries); these checks
// hold in every one of them.
describe('calendar functions', () => {
  afterEach(() => vi.useRealTimers());

  it('counts day numbers in UTC', () => {
    expect(dayNumber('1970-01-01')).toBe(0);
    expect(dayNumber('1970-01-02')).toBe(1);
    expect(dayNumber('2025-03-30') - dayNumber('2025-03-29')).toBe(1);
    expect(dayNumberToDate(dayNumber('2025-03-30')).toISOString()).toBe('2025-03-30T00:00:00.000Z');
  });

  it('takes today and offsets in local time, rolling months and years over', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2024, 11, 31, 23, 30));
    expect(todayDate()).toBe('2024-12-31');
    expect(dateFromToday(1)).toBe('2025-01-01');
    expect(dateFromToday(-366)).toBe('2023-12-31');
    expect(dateFromToday(60)).toBe('2025-03-01');
  });

  it('dates timestamps at a local hour of an earlier local day, even before that hour', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2025, 2, 3, 6, 0));
    const today = new Date(timestampDaysAgo(0, 8, 30));
    expect([today.getFullYear(), today.getMonth(), today.getDate(), today.getHours(), today.getMinutes()]).toEqual([
      2025, 2, 3, 8, 30,
    ]);
    const earlier = new Date(timestampDaysAgo(3, 23, 5));
    expect([earlier.getMonth(), earlier.getDate(), earlier.getHours(), earlier.getMinutes()]).toEqual([1, 28, 23, 5]);
    expect(timestampDaysAgo(0, 8, 30)).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:00\.000Z$/);
  });

  it('formats days and timestamps in French', () => {
    expect(formatDay('2025-03-03')).toBe('3 mars 2025');
    expect(formatDay('2025-01-15')).toBe('15 janv. 2025');
    expect(formatDay('')).toBe('');
    expect(formatDay(null)).toBe('');
    const local = new Date(2025, 2, 3, 9, 5).toISOString();
    expect(formatDateTime(local)).toMatch(/^3 mars 2025(,| à) 09:05$/);
  });
});
