// Repeating tasks: the rule a task may carry, how it reads, and how it moves a calendar day.

export const repeatUnits = ['day', 'week', 'month', 'year'] as const;
export type RepeatUnit = (typeof repeatUnits)[number];

export interface RepeatRule {
  every: number; // a whole number from 1 to MAX_REPEAT_EVERY
  unit: RepeatUnit;
}

export const MAX_REPEAT_EVERY = 365;

export function isRepeatRule(value: unknown): value is RepeatRule {
  if (typeof value !== 'object' || value === null) return false;
  const { every, unit } = value as Record<string, unknown>;
  return (
    Number.isInteger(every) &&
    (every as number) >= 1 &&
    (every as number) <= MAX_REPEAT_EVERY &&
    repeatUnits.includes(unit as RepeatUnit)
  );
}

// A task without the member never repeats; the normalisation leaves nothing else but a rule or null.
export function repeatOf(task: { repeat?: RepeatRule | null }): RepeatRule | null {
  return task.repeat ?? null;
}

const eachLabels: Record<RepeatUnit, string> = {
  day: 'Chaque jour',
  week: 'Chaque semaine',
  month: 'Chaque mois',
  year: 'Chaque année',
};

// "Tous les … jours": the rule's number stands for the dots. "Semaines" is feminine.
const everyPrefixes: Record<RepeatUnit, string> = {
  day: 'Tous les',
  week: 'Toutes les',
  month: 'Tous les',
  year: 'Tous les',
};
const everyUnitNames: Record<RepeatUnit, string> = {
  day: 'jours',
  week: 'semaines',
  month: 'mois',
  year: 'ans',
};

export const NEVER_LABEL = 'Jamais';

export function repeatLabel(rule: RepeatRule | null): string {
  if (rule === null) return NEVER_LABEL;
  if (rule.every === 1) return eachLabels[rule.unit];
  return `${everyPrefixes[rule.unit]} ${rule.every} ${everyUnitNames[rule.unit]}`;
}

// The label of a choice whose number is still to be given.
export function everyChoiceLabel(unit: RepeatUnit): string {
  return `${everyPrefixes[unit]} … ${everyUnitNames[unit]}`;
}

export function eachChoiceLabel(unit: RepeatUnit): string {
  return eachLabels[unit];
}

// "Se répète : chaque semaine", "Se répète : tous les 3 jours".
export function repeatTooltip(rule: RepeatRule): string {
  const label = repeatLabel(rule);
  return `Se répète : ${label.charAt(0).toLowerCase()}${label.slice(1)}`;
}

const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const pad = (n: number, width: number) => String(n).padStart(width, '0');

// The day one step of the rule after `day` (YYYY-MM-DD). Months and years keep the day of the month,
// or the month's last day when it has fewer: 31 January and one month is the last day of February.
// A text that is not such a day is given back as it is.
export function advanceDay(day: string, rule: RepeatRule): string {
  const parts = DAY.exec(day);
  if (parts === null) return day;
  const [year, month, date] = [Number(parts[1]), Number(parts[2]), Number(parts[3])];
  if (rule.unit === 'day' || rule.unit === 'week') {
    const moved = new Date(0);
    // setUTCFullYear, unlike Date.UTC, takes the years 0 to 99 as they are.
    moved.setUTCFullYear(year, month - 1, date + rule.every * (rule.unit === 'week' ? 7 : 1));
    return `${pad(moved.getUTCFullYear(), 4)}-${pad(moved.getUTCMonth() + 1, 2)}-${pad(moved.getUTCDate(), 2)}`;
  }
  const months = year * 12 + (month - 1) + rule.every * (rule.unit === 'year' ? 12 : 1);
  const [newYear, newMonth] = [Math.floor(months / 12), months % 12];
  const kept = Math.min(date, daysInMonth(newYear, newMonth));
  return `${pad(newYear, 4)}-${pad(newMonth + 1, 2)}-${pad(kept, 2)}`;
}

// `month` from 0; day 0 of the next month is the last day of this one.
function daysInMonth(year: number, month: number): number {
  const last = new Date(0);
  last.setUTCFullYear(year, month + 1, 0);
  return last.getUTCDate();
}
