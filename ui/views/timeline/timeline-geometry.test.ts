// Tests of the timeline's geometry.
import { describe, expect, it } from 'vitest';
import {
  barBox,
  buildTimeline,
  dayAxis,
  dayOfMonth,
  initialScroll,
  isWeekend,
  layoutTasks,
  monthLabels,
  todayCentre,
  trackPatternOffset,
  weekday,
} from './timeline-geometry';
import { dayNumber } from '../../core/dates';
import { childrenByParent } from '../../core/document/tree';
import { makeTask } from '../../core/test-fixtures';

const TODAY = dayNumber('2025-03-12'); // a Wednesday

function day(offset: number): string {
  return new Date((TODAY + offset) * 86_400_000).toISOString().slice(0, 10);
}

describe('axis range', () => {
  it.each([
    ['no dated task: 29 days around today', [], -7, 29],
    ['40 to 10 days ago', [[-40, -10]], -47, 40 + 7 + 21 + 1],
    ['ending 100 days from now', [[0, 100]], -7, 7 + 100 + 21 + 1],
    ['end stored before start still widens the axis', [[5, -20]], -27, 27 + 5 + 21 + 1],
  ])('%s', (_name, spans, startOffset, days) => {
    const planned = (spans as number[][]).map(([s, e], i) => ({
      task: makeTask(`T${i}`),
      s: TODAY + s,
      e: TODAY + e,
      depth: 0,
    }));
    expect(dayAxis(planned, TODAY)).toEqual({ start: TODAY + startOffset, days });
  });
});

describe('bars and days of a task', () => {
  it.each([
    ['end date only, in three days: a one-day bar', { endDate: day(3) }, 3, 3],
    ['start date only: a one-day bar', { startDate: day(-2) }, -2, -2],
    ['both dates', { startDate: day(-2), endDate: day(4) }, -2, 4],
    ['a start that is no calendar day counts as none', { startDate: 'bientôt', endDate: day(4) }, 4, 4],
  ])('%s', (_name, fields, s, e) => {
    const { planned } = layoutTasks([makeTask('T', null, fields)], new Map(), false);
    expect(planned.map((p) => [p.s - TODAY, p.e - TODAY])).toEqual([[s, e]]);
  });

  it.each([
    ['one day at the first column', 0, 0, { left: 2, width: 28 }],
    ['three days from the tenth column', 10, 12, { left: 322, width: 92 }],
    ['end before start spans the two dates', 12, 10, { left: 322, width: 92 }],
  ])('bar box: %s', (_name, s, e, box) => {
    expect(barBox(100 + s, 100 + e, 100)).toEqual(box);
  });
});

describe('tree order', () => {
  it('places an undated parent among the chips and its dated sub-tasks as indented rows by first day', () => {
    const parent = makeTask('parent');
    const late = makeTask('late', parent.id, { startDate: day(5) });
    const early = makeTask('early', parent.id, { endDate: day(1) });
    const { planned, unplanned } = layoutTasks([parent], childrenByParent([parent, late, early]), false);
    expect(unplanned).toEqual([parent]);
    expect(planned.map((p) => [p.task.id, p.depth])).toEqual([
      [early.id, 1],
      [late.id, 1],
    ]);
  });

  it('lists a task whose only date is no calendar day among the chips', () => {
    const odd = makeTask('odd', null, { endDate: '31/12/2025' });
    expect(layoutTasks([odd], new Map(), false)).toEqual({ planned: [], unplanned: [odd] });
  });

  it('sorts dated siblings before undated ones, ties by creation time', () => {
    const undatedOld = makeTask('undatedOld', null, { createdAt: '2024-01-01T00:00:00.000Z' });
    const b = makeTask('B', null, { startDate: day(2), createdAt: '2024-06-02T00:00:00.000Z' });
    const a = makeTask('A', null, { startDate: day(2), createdAt: '2024-06-01T00:00:00.000Z' });
    const first = makeTask('first', null, { startDate: day(-9) });
    const { planned, unplanned } = layoutTasks([undatedOld, b, a, first], new Map(), false);
    expect(planned.map((p) => p.task)).toEqual([first, a, b]);
    expect(unplanned).toEqual([undatedOld]);
  });

  it('in flat mode places only the matching tasks, without indentation', () => {
    const parent = makeTask('parent', null, { startDate: day(0) });
    const child = makeTask('child', parent.id, { startDate: day(1) });
    const { planned } = layoutTasks([child, parent], childrenByParent([parent, child]), true);
    expect(planned.map((p) => [p.task.id, p.depth])).toEqual([
      [parent.id, 0],
      [child.id, 0],
    ]);
  });

  it('visits each task once even when stored links loop', () => {
    const a = makeTask('A', null, { startDate: day(0) });
    const b = makeTask('B', a.id, { startDate: day(1) });
    const loop = new Map([
      [a.id, [b]],
      [b.id, [a]],
    ]);
    expect(layoutTasks([a], loop, false).planned.map((p) => p.task.id)).toEqual([a.id, b.id]);
  });

  it('with no dated task draws no bar over a 29-day axis and lists every task as a chip', () => {
    const tasks = [makeTask('A'), makeTask('B')];
    const timeline = buildTimeline(tasks, new Map(), false, TODAY);
    expect(timeline).toMatchObject({ planned: [], unplanned: tasks, start: TODAY - 7, days: 29 });
  });
});

describe('day strip', () => {
  it.each([
    ['1970-01-01', 4, false, 1],
    ['2025-03-15', 6, true, 15],
    ['2025-03-16', 0, true, 16],
    ['2025-03-17', 1, false, 17],
    ['1969-12-28', 0, true, 28],
  ])('%s: weekday %i, weekend %s, day %i', (date, wd, weekend, dom) => {
    const n = dayNumber(date);
    expect([weekday(n), isWeekend(n), dayOfMonth(n)]).toEqual([wd, weekend, dom]);
  });

  it.each([
    ['a Monday start needs no shift', '2025-03-10', 0],
    ['a Wednesday start shifts two slots', '2025-03-12', -64],
    ['a Sunday start shifts six slots', '2025-03-16', -192],
  ])('weekend pattern: %s', (_name, date, offset) => {
    expect(trackPatternOffset(dayNumber(date))).toBe(offset);
  });

  it('groups consecutive columns of a month into one label', () => {
    expect(monthLabels(dayNumber('2025-01-30'), 35)).toEqual([
      { label: 'janvier 2025', from: 0, count: 2 },
      { label: 'février 2025', from: 2, count: 28 },
      { label: 'mars 2025', from: 30, count: 5 },
    ]);
    expect(monthLabels(dayNumber('2024-12-31'), 2).map((m) => m.label)).toEqual(['décembre 2024', 'janvier 2025']);
  });
});

describe('today and the initial scroll', () => {
  it('centres the today line in its column', () => {
    expect(todayCentre(TODAY, TODAY - 7)).toBe(280 + 7 * 32 + 16);
  });

  it.each([
    ['axis starting a week before today, wide area: no scroll', 7, 900, 0],
    ['exactly 672 px wide: still no scroll', 7, 672, 0],
    ['47 days of past in a 900 px area', 47, 900, 47 * 32 - 300],
  ])('%s', (_name, pastDays, width, scroll) => {
    expect(initialScroll(TODAY, TODAY - pastDays, width)).toBe(scroll);
  });
});
