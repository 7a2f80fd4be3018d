// Tests of where the chart scrolls to keep spans of the track in sight.
import { describe, expect, it } from 'vitest';
import { scrollShowing } from './timeline-scroll';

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
