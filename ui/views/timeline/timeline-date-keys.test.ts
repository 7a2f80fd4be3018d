// Tests of the dates that the timeline's keys give a task.
import { describe, expect, it } from 'vitest';
import { movedDates, type DateMove } from './timeline-date-keys';
import { makeTask } from '../../core/test-fixtures';

const later: DateMove = { days: 1, endOnly: false };
const earlier: DateMove = { days: -1, endOnly: false };
const endLater: DateMove = { days: 1, endOnly: true };
const endEarlier: DateMove = { days: -1, endOnly: true };

describe('dates moved by a day', () => {
  it.each([
    ['both dates, later', '2026-02-27', '2026-02-28', later, { startDate: '2026-02-28', endDate: '2026-03-01' }],
    [
      'both dates, earlier, across a year',
      '2026-01-01',
      '2026-01-03',
      earlier,
      { startDate: '2025-12-31', endDate: '2026-01-02' },
    ],
    ['a start alone moves alone', '2026-03-29', null, later, { startDate: '2026-03-30', endDate: null }],
    ['an end alone moves alone', null, '2026-10-25', earlier, { startDate: null, endDate: '2026-10-24' }],
    ['the end alone, later', '2026-05-01', '2026-05-03', endLater, { startDate: '2026-05-01', endDate: '2026-05-04' }],
    [
      'the end alone, down to the start',
      '2026-05-01',
      '2026-05-02',
      endEarlier,
      { startDate: '2026-05-01', endDate: '2026-05-01' },
    ],
    ['the end alone, before the start: refused', '2026-05-01', '2026-05-01', endEarlier, 'conflict'],
    [
      'the end of a one-day bar gets a day of its own',
      '2026-05-01',
      null,
      endLater,
      { startDate: '2026-05-01', endDate: '2026-05-02' },
    ],
    ['the end of a one-day bar, before its start: refused', '2026-05-01', null, endEarlier, 'conflict'],
    ['an end without a start, earlier', null, '2026-05-01', endEarlier, { startDate: null, endDate: '2026-04-30' }],
    ['an undated task has nothing to move', null, null, later, null],
  ])('%s', (_name, startDate, endDate, move, expected) => {
    expect(movedDates(makeTask('T', null, { startDate, endDate }), move as DateMove)).toEqual(expected);
  });
});
