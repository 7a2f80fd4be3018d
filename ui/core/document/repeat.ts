// Repeating tasks: the rule a task may carry, how it reads, and how it moves a calendar day.
import { addDays, addMonths } from '../dates';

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

const DAY = /^\d{4}-\d{2}-\d{2}$/;

// The day one step of the rule after `day` (YYYY-MM-DD). Months and years keep the day of the month,
// or the month's last day when it has fewer: 31 January and one month is the last day of February.
// A text that is not such a day is given back as it is.
export function advanceDay(day: string, rule: RepeatRule): string {
  if (!DAY.test(day)) return day;
  switch (rule.unit) {
    case 'day':
      return addDays(day, rule.every);
    case 'week':
      return addDays(day, rule.every * 7);
    case 'month':
      return addMonths(day, rule.every);
    case 'year':
      return addMonths(day, rule.every * 12);
  }
}
