// Calendar days (YYYY-MM-DD, local time), day numbers (days since 1970-01-01, counted in UTC so
// that time zones and daylight saving never shift them), timestamps (ISO 8601 UTC) and their
// French display forms.

const MS_PER_DAY = 86_400_000;

const dayFormat = new Intl.DateTimeFormat('fr-FR', { day: 'numeric', month: 'short', year: 'numeric' });
const longDayFormat = new Intl.DateTimeFormat('fr-FR', { weekday: 'long', day: 'numeric', month: 'long' });
const longDayYearFormat = new Intl.DateTimeFormat('fr-FR', {
  weekday: 'long',
  day: 'numeric',
  month: 'long',
  year: 'numeric',
});
const dateTimeFormat = new Intl.DateTimeFormat('fr-FR', { dateStyle: 'medium', timeStyle: 'short' });

const pad2 = (n: number) => String(n).padStart(2, '0');

export function nowIso(): string {
  return new Date().toISOString();
}

// A local date as YYYY-MM-DD.
export function localDay(date: Date): string {
  return `${String(date.getFullYear()).padStart(4, '0')}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

export function todayDate(): string {
  return localDay(new Date());
}

function dayParts(day: string): [number, number, number] {
  const [year, month, date] = day.split('-').map(Number);
  return [year, month, date];
}

export function dayNumber(day: string): number {
  return Math.round(utcDate(day).getTime() / MS_PER_DAY);
}

// Read its calendar fields in UTC.
export function dayNumberToDate(n: number): Date {
  return new Date(n * MS_PER_DAY);
}

export function formatDay(day: string | null | undefined): string {
  if (!day) return '';
  const [year, month, date] = dayParts(day);
  const local = new Date(2000, 0, 1);
  local.setFullYear(year, month - 1, date);
  return Number.isNaN(local.getTime()) ? day : dayFormat.format(local);
}

// "lundi 12 janvier", with the year when it is not the current one: "lundi 11 janvier 2027".
export function formatLongDay(day: string, today: string = todayDate()): string {
  const [year, month, date] = dayParts(day);
  const local = new Date(2000, 0, 1);
  local.setFullYear(year, month - 1, date);
  if (Number.isNaN(local.getTime())) return day;
  return (day.slice(0, 4) === today.slice(0, 4) ? longDayFormat : longDayYearFormat).format(local);
}

export function formatDateTime(timestamp: string): string {
  const instant = new Date(timestamp);
  return Number.isNaN(instant.getTime()) ? timestamp : dateTimeFormat.format(instant);
}

export function dateFromToday(days: number): string {
  const now = new Date();
  return localDay(new Date(now.getFullYear(), now.getMonth(), now.getDate() + days));
}

// That local hour and minute on the local day `days` before today, as an ISO UTC timestamp.
export function timestampDaysAgo(days: number, hour: number, minute: number): string {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - days, hour, minute, 0, 0).toISOString();
}

// Calendar arithmetic on stored days, computed on UTC dates so that no time zone or daylight-saving change
// can shift a day.

export function daysInMonth(year: number, month: number): number {
  const date = new Date(0);
  date.setUTCFullYear(year, month, 0); // day 0 of the next month is the last of this one
  return date.getUTCDate();
}

// The day as a UTC date; setUTCFullYear, unlike Date.UTC, takes the years 0 to 99 as they are.
export function utcDate(day: string): Date {
  const [y, m, d] = dayParts(day);
  const date = new Date(0);
  date.setUTCFullYear(y, m - 1, d);
  return date;
}

// The UTC calendar fields of `date` as YYYY-MM-DD.
export function dayOfUtc(date: Date): string {
  return `${String(date.getUTCFullYear()).padStart(4, '0')}-${pad2(date.getUTCMonth() + 1)}-${pad2(date.getUTCDate())}`;
}

export function addDays(day: string, n: number): string {
  const date = utcDate(day);
  date.setUTCDate(date.getUTCDate() + n);
  return dayOfUtc(date);
}

// The same day of the month `n` months later, or that month's last day when it is shorter.
export function addMonths(day: string, n: number): string {
  const [y, m, d] = dayParts(day);
  const index = y * 12 + (m - 1) + n;
  const year = Math.floor(index / 12);
  const month = (index % 12) + 1;
  return `${String(year).padStart(4, '0')}-${pad2(month)}-${pad2(Math.min(d, daysInMonth(year, month)))}`;
}
