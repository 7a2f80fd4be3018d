// Tests of where the chart scrolls to keep spans of the track in sight.
import { describe, expect, it } from 'vitest';
import { scrollShowing, selectionSpans } from './timeline-scroll';
import { makeTask } from '../../core/test-fixtures';

const SEEN = 560; // the visible track: 17½ days

describe('scroll showing spans, the first ones first', () => {
  it.each([
    ['already in sight: the chart stays', 100, [[300, 400]], 100],
    ['right of the view: brought in with a day to spare', 0, [[900, 1000]], 1000 + 32 - SEEN],
    ['left of the view: brought in with a day to spare', 800, [[300, 400]], 300 - 32],
    ['at the axis start: never before 0', 400, [[10, 50]], 0],
    ['wider than the view: shown from its start', 0, [[900, 3000]], 900 - 32],
    [
      'a bar and today that fit together: both',
      0,
      [
        [900, 1000],
        [500, 532],
      ],
      1000 + 32 - SEEN,
    ],
    [
      'a bar and today too far apart: the bar alone',
      0,
      [
        [2000, 2100],
        [500, 532],
      ],
      2100 + 32 - SEEN,
    ],
    ['nothing to show: the chart stays', 250, [], 250],
  ])('%s', (_name, current, spans, expected) => {
    const list = (spans as number[][]).map(([from, to]) => ({ from, to }));
    expect(scrollShowing(current as number, SEEN, list)).toBe(expected);
  });
});

describe('what a selected bar keeps in sight with today', () => {
  const START = 1000;
  const TODAY = 1030; // the track's day 30, at 960 px
  const entry = (s: number, e: number) => ({ task: makeTask('T'), s: START + s, e: START + e, depth: 0 });
  const seen = (s: number, e: number, current = 0) =>
    scrollShowing(current, SEEN, selectionSpans(entry(s, e), START, TODAY));
  const inSight = (left: number, from: number, to: number) => from >= left && to <= left + SEEN;

  it.each([
    ['a long bar ending before today: its last days and today', 1, 28],
    ['a long bar starting after today: its first days and today', 32, 80],
    ['a bar over today: today', 5, 60],
  ])('%s', (_name, s, e) => {
    const left = seen(s, e);
    expect(inSight(left, 30 * 32, 31 * 32)).toBe(true);
    const bar = { from: (s as number) * 32 + 2, to: ((e as number) + 1) * 32 - 2 };
    expect(bar.to > left && bar.from < left + SEEN).toBe(true);
  });

  it('a short bar beside today: the whole bar and today', () => {
    const left = seen(25, 27);
    expect(inSight(left, 25 * 32 + 2, 28 * 32 - 2) && inSight(left, 30 * 32, 31 * 32)).toBe(true);
  });

  it('a bar too far from today: the bar alone', () => {
    const left = seen(200, 203);
    expect(inSight(left, 200 * 32 + 2, 204 * 32 - 2)).toBe(true);
  });
});
