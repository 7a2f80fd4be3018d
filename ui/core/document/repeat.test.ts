// Tests of the repeat rule: its date arithmetic, how it reads, and what counts as one.
import { describe, expect, it } from 'vitest';
import { advanceDay, isRepeatRule, repeatLabel, repeatTooltip, type RepeatRule } from './repeat';

const rule = (every: number, unit: RepeatRule['unit']): RepeatRule => ({ every, unit });

describe('advanceDay', () => {
  it.each([
    // days and weeks, across month, year and leap-day boundaries
    ['2026-01-12', rule(1, 'day'), '2026-01-13'],
    ['2026-12-31', rule(1, 'day'), '2027-01-01'],
    ['2028-02-28', rule(1, 'day'), '2028-02-29'],
    ['2027-02-28', rule(1, 'day'), '2027-03-01'],
    ['2026-03-29', rule(3, 'day'), '2026-04-01'],
    ['2026-12-28', rule(1, 'week'), '2027-01-04'],
    ['2028-02-26', rule(2, 'week'), '2028-03-11'],
    ['2026-01-01', rule(365, 'day'), '2027-01-01'],
    ['2028-01-01', rule(365, 'day'), '2028-12-31'],
    // months keep the day, clamped to the month's last day
    ['2026-01-31', rule(1, 'month'), '2026-02-28'],
    ['2028-01-31', rule(1, 'month'), '2028-02-29'],
    ['2026-03-31', rule(1, 'month'), '2026-04-30'],
    ['2026-01-15', rule(1, 'month'), '2026-02-15'],
    ['2026-12-31', rule(1, 'month'), '2027-01-31'],
    ['2026-11-30', rule(3, 'month'), '2027-02-28'],
    ['2026-05-31', rule(12, 'month'), '2027-05-31'],
    ['2028-02-29', rule(12, 'month'), '2029-02-28'],
    ['2026-08-31', rule(18, 'month'), '2028-02-29'],
    // years, the leap day included
    ['2028-02-29', rule(1, 'year'), '2029-02-28'],
    ['2028-02-29', rule(4, 'year'), '2032-02-29'],
    ['2026-12-31', rule(1, 'year'), '2027-12-31'],
    ['2026-06-15', rule(12, 'year'), '2038-06-15'],
    ['9999-12-31', rule(1, 'day'), '10000-01-01'],
    ['0099-12-31', rule(1, 'day'), '0100-01-01'],
  ])('%s + %o is %s', (day, r, expected) => {
    expect(advanceDay(day, r)).toBe(expected);
  });

  it('gives back a text that is not a day', () => {
    expect(advanceDay('bientôt', rule(1, 'week'))).toBe('bientôt');
  });
});

describe('the rule as it reads', () => {
  it.each([
    [null, 'Jamais', null],
    [rule(1, 'day'), 'Chaque jour', 'Se répète : chaque jour'],
    [rule(1, 'week'), 'Chaque semaine', 'Se répète : chaque semaine'],
    [rule(1, 'month'), 'Chaque mois', 'Se répète : chaque mois'],
    [rule(1, 'year'), 'Chaque année', 'Se répète : chaque année'],
    [rule(3, 'day'), 'Tous les 3 jours', 'Se répète : tous les 3 jours'],
    [rule(2, 'week'), 'Toutes les 2 semaines', 'Se répète : toutes les 2 semaines'],
    [rule(6, 'month'), 'Tous les 6 mois', 'Se répète : tous les 6 mois'],
    [rule(10, 'year'), 'Tous les 10 ans', 'Se répète : tous les 10 ans'],
  ])('%o reads "%s"', (r, label, tooltip) => {
    expect(repeatLabel(r)).toBe(label);
    if (r !== null) expect(repeatTooltip(r)).toBe(tooltip);
  });

  it.each([
    [rule(1, 'day'), true],
    [rule(365, 'year'), true],
    [{ every: 2, unit: 'week', note: 'kept' }, true],
    [rule(0, 'day'), false],
    [rule(366, 'day'), false],
    [rule(1.5, 'day'), false],
    [{ every: '2', unit: 'week' }, false],
    [{ every: 2, unit: 'fortnight' }, false],
    [{ unit: 'week' }, false],
    ['week', false],
    [[2, 'week'], false],
    [null, false],
  ])('%o is a rule: %s', (value, expected) => {
    expect(isRepeatRule(value)).toBe(expected);
  });
});
