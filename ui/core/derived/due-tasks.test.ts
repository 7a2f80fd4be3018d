// @vitest-environment jsdom
// Tests of the tasks due by a day: which count, their order, the carried index, and the day moving at midnight.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Task } from '../document/document';
import { compareDue, dueSections, dueTasks, isDue } from './due-tasks';
import { makeTask } from '../test-fixtures';
import { currentDay, refreshDay, startDayClock, subscribeDay } from '../today';

const DAY = '2026-03-10';
const titles = (tasks: Task[]) => tasks.map((task) => task.title);

describe('a due task', () => {
  it.each([
    ['ending today', {}, true],
    ['ending yesterday', { endDate: '2026-03-09' }, true],
    ['ending last year', { endDate: '2025-12-31' }, true],
    ['ending tomorrow', { endDate: '2026-03-11' }, false],
    ['in progress', { status: 'inprogress' }, true],
    ['done', { status: 'done' }, false],
    ['done late', { status: 'done', endDate: '2026-01-01' }, false],
    ['archived', { archived: true }, false],
    ['without an end date', { endDate: null }, false],
    ['with an empty end date', { endDate: '' }, false],
    ['with only a start date today', { endDate: null, startDate: DAY }, false],
    ['a sub-task', { parentId: 'P' }, true],
  ] as [string, Partial<Task>, boolean][])('%s: %s', (_, extra, due) => {
    expect(isDue(makeTask('A', null, { endDate: DAY, ...extra }), DAY)).toBe(due);
  });
});

describe('the tasks due by a day', () => {
  const tasks = [
    makeTask('T1', null, { title: 'Banane', endDate: DAY, importance: 3 }),
    makeTask('T2', null, { title: 'abricot', endDate: DAY, importance: 3 }),
    makeTask('T3', null, { title: 'Zèbre', endDate: DAY, importance: 5 }),
    makeTask('L1', null, { title: 'Vieille', endDate: '2026-02-01', importance: 1 }),
    makeTask('L2', 'T1', { title: 'Hier', endDate: '2026-03-09', importance: 5 }),
    makeTask('F1', null, { title: 'Demain', endDate: '2026-03-11' }),
    makeTask('D1', null, { title: 'Finie', endDate: '2026-03-01', status: 'done' }),
  ];

  it('puts the late ones first, oldest first, then the day by importance and title', () => {
    const sections = dueSections(dueTasks(tasks, DAY));
    expect(titles(sections.overdue)).toEqual(['Vieille', 'Hier']);
    expect(titles(sections.today)).toEqual(['Zèbre', 'abricot', 'Banane']);
  });

  it('moves across midnight: the day before, the day itself, the day after', () => {
    const counts = (day: string) => {
      const due = dueTasks(tasks, day);
      return [due.sorted.length, due.overdue];
    };
    expect(counts('2026-03-09')).toEqual([2, 1]);
    expect(counts(DAY)).toEqual([5, 2]);
    expect(counts('2026-03-11')).toEqual([6, 5]);
    expect(titles(dueSections(dueTasks(tasks, '2026-03-11')).today)).toEqual(['Demain']);
  });

  it('carries itself through changes, agreeing with a count from nothing', () => {
    let current = tasks;
    const steps: ((task: Task) => Partial<Task>)[] = [
      () => ({ status: 'done' }),
      () => ({ status: 'todo' }),
      (task) => ({ endDate: task.endDate === DAY ? '2026-03-12' : DAY }),
      () => ({ title: 'Renommée' }),
      () => ({ endDate: '2026-01-05' }),
      () => ({ endDate: null }),
    ];
    let last = dueTasks(current, DAY);
    for (let round = 0; round < 40; round++) {
      const at = (round * 5) % current.length;
      current = current.map((task, i) => (i === at ? { ...task, ...steps[round % steps.length](task) } : task));
      const carried = dueTasks(current, DAY);
      const fresh = current.filter((task) => isDue(task, DAY)).sort((a, b) => compareDue(a, b, DAY));
      expect(carried.sorted).toEqual(fresh);
      expect(carried.overdue).toBe(fresh.filter((task) => task.endDate! < DAY).length);
      // A change to a task that is not due leaves the same list, so nothing derived from it is made again.
      if (!isDue(current[at], DAY) && !isDue(last.tasks[at], DAY)) expect(carried.sorted).toBe(last.sorted);
      last = carried;
    }
  });
});

describe('the day', () => {
  afterEach(() => vi.useRealTimers());

  it('moves at local midnight and tells its listeners once', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 2, 10, 23, 59, 30));
    refreshDay();
    const stop = startDayClock();
    const heard: string[] = [];
    const unsubscribe = subscribeDay(() => heard.push(currentDay()));
    expect(currentDay()).toBe(DAY);
    vi.advanceTimersByTime(29_000);
    expect(heard).toEqual([]);
    vi.advanceTimersByTime(2_000);
    expect(heard).toEqual(['2026-03-11']);
    vi.advanceTimersByTime(24 * 3_600_000);
    expect(heard).toEqual(['2026-03-11', '2026-03-12']);
    unsubscribe();
    stop();
  });

  it('takes the clock again when asked, for a page whose timers ran late', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 2, 10, 12, 0));
    refreshDay();
    vi.setSystemTime(new Date(2026, 2, 11, 8, 0)); // no timer ran meanwhile
    expect(currentDay()).toBe(DAY);
    refreshDay();
    expect(currentDay()).toBe('2026-03-11');
  });
});
