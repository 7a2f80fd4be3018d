// Words of a new task's title that say its end date (or both dates), its importance or its group, read
// as the title is typed: "Appeler Paul demain !4 #Maison". A pure function of the text, today and the
// groups, so the same title always reads the same way.
import { dayNumber, dayNumberToDate, dayOfUtc, formatLongDay } from '../dates';
import { importanceLabels } from '../document/constants';
import type { Group } from '../document/document';

export type CaptureKind = 'dates' | 'importance' | 'group';

export interface CaptureChip {
  kind: CaptureKind;
  word: string; // the text of the title that says it, as typed
  label: string; // what it says, e.g. "Fin : jeudi 15 janvier"
}

export interface TitleCapture {
  title: string; // the title without the captured words
  chips: CaptureChip[];
  startDate?: string;
  endDate?: string;
  importance?: number;
  groupId?: string;
}

// Letters and digits of any script: what a word is made of.
const BEFORE = String.raw`(?<![\p{L}\p{N}])`;
const AFTER = String.raw`(?![\p{L}\p{N}])`;
const MONTHS = [
  'janvier',
  'fevrier',
  'mars',
  'avril',
  'mai',
  'juin',
  'juillet',
  'aout',
  'septembre',
  'octobre',
  'novembre',
  'decembre',
];
const WEEKDAYS = ['dimanche', 'lundi', 'mardi', 'mercredi', 'jeudi', 'vendredi', 'samedi'];
const MONTH = String.raw`janvier|f[ée]vrier|mars|avril|mai|juin|juillet|ao[uû]t|septembre|octobre|novembre|d[ée]cembre`;
// A day of the calendar: 15/01, 15/01/2027, 15 janvier, 1er mars 2027.
const ABSOLUTE = String.raw`(?<![\d/])\d{1,2}/\d{1,2}(?:/\d{4})?(?![\d/])|(?:1er|\d{1,2})\s+(?:${MONTH})(?:\s+\d{4})?`;
const RELATIVE = String.raw`aujourd['’]hui|après-demain|apres-demain|demain|lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche|dans\s+\d{1,3}\s+(?:jours?|semaines?)`;

const RANGE = new RegExp(String.raw`${BEFORE}du\s+(${ABSOLUTE})\s+au\s+(${ABSOLUTE})${AFTER}`, 'giu');
const END = new RegExp(String.raw`${BEFORE}(?:${ABSOLUTE}|${RELATIVE})${AFTER}`, 'giu');
const IMPORTANCE = new RegExp(String.raw`(?<![\p{L}\p{N}!])![1-5]${AFTER}`, 'gu');
const TAG = /(?<![\p{L}\p{N}#])#/gu;

const fold = (text: string) =>
  text
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/’/g, "'")
    .toLowerCase();

const pad2 = (n: number) => String(n).padStart(2, '0');
const dayText = (n: number) => dayOfUtc(dayNumberToDate(n));
const yearOf = (day: string) => Number(day.slice(0, 4));

// The day number of that date, or null when no such day exists (31/02).
function dayOf(year: number, month: number, date: number): number | null {
  if (month < 1 || month > 12 || date < 1 || year < 1000) return null;
  const day = `${year}-${pad2(month)}-${pad2(date)}`;
  const n = dayNumber(day);
  return dayText(n) === day ? n : null;
}

// A day of the calendar said by `text`, on or after the day `from` when it gives no year.
function absoluteDay(text: string, from: number): number | null {
  const words = fold(text);
  const numeric = /^(\d{1,2})\/(\d{1,2})(?:\/(\d{4}))?$/.exec(words);
  const named = /^(1er|\d{1,2})\s+(\p{L}+)(?:\s+(\d{4}))?$/u.exec(words);
  const parts = numeric
    ? { date: Number(numeric[1]), month: Number(numeric[2]), year: numeric[3] }
    : named
      ? { date: named[1] === '1er' ? 1 : Number(named[1]), month: MONTHS.indexOf(named[2]) + 1, year: named[3] }
      : null;
  if (!parts) return null;
  if (parts.year !== undefined) return dayOf(Number(parts.year), parts.month, parts.date);
  const thisYear = yearOf(dayText(from));
  const sameYear = dayOf(thisYear, parts.month, parts.date);
  if (sameYear !== null && sameYear >= from) return sameYear;
  // Passed this year (or 29/02 in a common year): the next year that has it.
  for (let year = thisYear + 1; year <= thisYear + 8; year++) {
    const next = dayOf(year, parts.month, parts.date);
    if (next !== null) return next;
  }
  return null;
}

// The day said by a word of the end-date table, from today.
function endDay(text: string, today: number): number | null {
  const words = fold(text).replace(/\s+/g, ' ');
  if (words === "aujourd'hui") return today;
  if (words === 'demain') return today + 1;
  if (words === 'apres-demain') return today + 2;
  const weekday = WEEKDAYS.indexOf(words);
  if (weekday >= 0) return today + (((weekday - dayNumberToDate(today).getUTCDay() + 6) % 7) + 1); // the next one
  const after = /^dans (\d+) (jours?|semaines?)$/.exec(words);
  if (after) return today + Number(after[1]) * (after[2].startsWith('semaine') ? 7 : 1);
  return absoluteDay(text, today);
}

// "jeudi 15 janvier", with the year when it is not this one.
const dayLabel = (n: number, today: number) => formatLongDay(dayText(n), dayText(today));

interface Found extends CaptureChip {
  from: number;
  to: number;
}

// The first match of `pattern` in `title` that `accept` reads, skipping the words kept as text and
// those inside an earlier capture.
function firstMatch<T>(
  title: string,
  pattern: RegExp,
  taken: readonly Found[],
  kept: ReadonlySet<string>,
  accept: (match: RegExpExecArray) => T | null,
): { match: RegExpExecArray; value: T } | null {
  pattern.lastIndex = 0;
  for (let match = pattern.exec(title); match; match = pattern.exec(title)) {
    const from = match.index;
    const to = from + match[0].length;
    if (kept.has(fold(match[0])) || taken.some((f) => from < f.to && to > f.from)) continue;
    const value = accept(match);
    if (value !== null) return { match, value };
  }
  return null;
}

// The group whose name follows a "#" at `at`, the longest when several do.
// `length` counts the "#" and the name as typed.
function groupAt(title: string, at: number, groups: readonly Group[]): { group: Group; length: number } | null {
  const rest = fold(title.slice(at + 1));
  let best: { group: Group; length: number } | null = null;
  for (const group of groups) {
    const name = fold(group.name.trim());
    if (!name || !rest.startsWith(name) || /[\p{L}\p{N}]/u.test(rest.charAt(name.length))) continue;
    if (!best || name.length + 1 > best.length) best = { group, length: name.length + 1 };
  }
  return best;
}

// Reads `title` typed on `today` (YYYY-MM-DD); `kept` holds the words (folded) the user keeps as text.
export function captureTitle(
  title: string,
  today: string,
  groups: readonly Group[],
  kept: ReadonlySet<string> = new Set(),
): TitleCapture {
  const now = dayNumber(today);
  const found: Found[] = [];
  const result: TitleCapture = { title, chips: [] };

  const range = firstMatch(title, RANGE, found, kept, (m) => {
    const start = absoluteDay(m[1], now);
    const end = start === null ? null : absoluteDay(m[2], start);
    return start !== null && end !== null && end >= start ? { start, end } : null;
  });
  const end = range ? null : firstMatch(title, END, found, kept, (m) => endDay(m[0], now));
  if (range) {
    const { start, end: last } = range.value;
    result.startDate = dayText(start);
    result.endDate = dayText(last);
    const label = `Début : ${dayLabel(start, now)} · Fin : ${dayLabel(last, now)}`;
    found.push(foundOf(range.match, 'dates', label));
  } else if (end) {
    result.endDate = dayText(end.value);
    found.push(foundOf(end.match, 'dates', `Fin : ${dayLabel(end.value, now)}`));
  }

  const importance = firstMatch(title, IMPORTANCE, found, kept, (m) => Number(m[0].slice(1)));
  if (importance) {
    result.importance = importance.value;
    const label = `Importance : ${importance.value} — ${importanceLabels[importance.value]}`;
    found.push(foundOf(importance.match, 'importance', label));
  }

  TAG.lastIndex = 0;
  for (let tag = TAG.exec(title); tag; tag = TAG.exec(title)) {
    const named = groupAt(title, tag.index, groups);
    if (!named) continue;
    const word = title.slice(tag.index, tag.index + named.length);
    if (kept.has(fold(word)) || found.some((f) => tag!.index < f.to && tag!.index + named.length > f.from)) continue;
    result.groupId = named.group.id;
    found.push({
      kind: 'group',
      word,
      label: `Groupe : ${named.group.name}`,
      from: tag.index,
      to: tag.index + named.length,
    });
    break;
  }

  result.chips = [...found]
    .sort((a, b) => order(a.kind) - order(b.kind))
    .map(({ kind, word, label }) => ({
      kind,
      word,
      label,
    }));
  result.title = withoutSpans(title, found);
  return result;
}

const order = (kind: CaptureKind) => ['dates', 'importance', 'group'].indexOf(kind);

function foundOf(match: RegExpExecArray, kind: CaptureKind, label: string): Found {
  return { kind, word: match[0], label, from: match.index, to: match.index + match[0].length };
}

// The title with the captured words taken out and the spaces they leave closed up.
function withoutSpans(title: string, found: readonly Found[]): string {
  let text = '';
  let at = 0;
  for (const { from, to } of [...found].sort((a, b) => a.from - b.from)) {
    text += `${title.slice(at, from)} `;
    at = to;
  }
  text += title.slice(at);
  return found.length === 0 ? title : text.replace(/\s+/g, ' ').trim();
}

// The folded form under which a word is kept as text.
export const keptWord = fold;
