// Stored calendar days (YYYY-MM-DD) as the date field writes and reads them, in French order
// (jj/mm/aaaa), and the weeks and titles of its calendar. Computed on UTC dates, so no time zone or
// daylight-saving change can shift a day.

import { daysInMonth, utcDate } from '../core/dates';

const pad2 = (n: number) => String(n).padStart(2, '0');

// "2026-04-09" → "09/04/2026"; nothing → "".
export function frenchDay(day: string | null): string {
  if (!day) return '';
  const [y, m, d] = day.split('-');
  return `${d}/${m}/${y}`;
}

// What a typed text says: `null` for an empty field, the day for a complete and real date (day and
// month of one or two digits, a four-digit year, separated by "/", "." or "-", or eight digits in a
// row), `undefined` for anything else (still being typed, or no such day).
export function parseFrenchDay(text: string): string | null | undefined {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const match = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$/.exec(trimmed) ?? /^(\d{2})(\d{2})(\d{4})$/.exec(trimmed);
  if (!match) return undefined;
  const [d, m, y] = [Number(match[1]), Number(match[2]), Number(match[3])];
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return undefined;
  return `${String(y).padStart(4, '0')}-${pad2(m)}-${pad2(d)}`;
}

export function weekdayOf(day: string): number {
  return (utcDate(day).getUTCDay() + 6) % 7;
}

// The weeks of the month holding `day`, Monday first; days of other months are null.
export function monthWeeks(day: string): (string | null)[][] {
  const [y, m] = day.split('-').map(Number);
  const first = `${String(y).padStart(4, '0')}-${pad2(m)}-01`;
  const cells: (string | null)[] = Array.from({ length: weekdayOf(first) }, () => null);
  for (let d = 1; d <= daysInMonth(y, m); d++) cells.push(`${first.slice(0, 8)}${pad2(d)}`);
  while (cells.length % 7) cells.push(null);
  const weeks: (string | null)[][] = [];
  for (let i = 0; i < cells.length; i += 7) weeks.push(cells.slice(i, i + 7));
  return weeks;
}

const monthFormat = new Intl.DateTimeFormat('fr-FR', { month: 'long', year: 'numeric', timeZone: 'UTC' });
const longFormat = new Intl.DateTimeFormat('fr-FR', {
  weekday: 'long',
  day: 'numeric',
  month: 'long',
  year: 'numeric',
  timeZone: 'UTC',
});

// "avril 2026"
export const monthTitle = (day: string) => monthFormat.format(utcDate(day));
// "jeudi 9 avril 2026"
export const longDay = (day: string) => longFormat.format(utcDate(day));
