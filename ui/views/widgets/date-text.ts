// Stored calendar days (YYYY-MM-DD) as the date field writes and reads them, in French order
// (jj/mm/aaaa), and the day arithmetic of its calendar. Computed on UTC dates, so no time zone or
// daylight-saving change can shift a day.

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

export function daysInMonth(year: number, month: number): number {
  const date = new Date(0);
  date.setUTCFullYear(year, month, 0); // day 0 of the next month is the last of this one
  return date.getUTCDate();
}

function utc(day: string): Date {
  const [y, m, d] = day.split('-').map(Number);
  const date = new Date(0);
  date.setUTCFullYear(y, m - 1, d);
  return date;
}

function dayOf(date: Date): string {
  return `${String(date.getUTCFullYear()).padStart(4, '0')}-${pad2(date.getUTCMonth() + 1)}-${pad2(date.getUTCDate())}`;
}

export function addDays(day: string, n: number): string {
  const date = utc(day);
  date.setUTCDate(date.getUTCDate() + n);
  return dayOf(date);
}

// The same day of the month `n` months later, or that month's last day when it is shorter.
export function addMonths(day: string, n: number): string {
  const [y, m, d] = day.split('-').map(Number);
  const index = y * 12 + (m - 1) + n;
  const year = Math.floor(index / 12);
  const month = (index % 12) + 1;
  return `${String(year).padStart(4, '0')}-${pad2(month)}-${pad2(Math.min(d, daysInMonth(year, month)))}`;
}

// Weekday with Monday 0 … Sunday 6.
export function weekdayOf(day: string): number {
  return (utc(day).getUTCDay() + 6) % 7;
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
export const monthTitle = (day: string) => monthFormat.format(utc(day));
// "jeudi 9 avril 2026"
export const longDay = (day: string) => longFormat.format(utc(day));
