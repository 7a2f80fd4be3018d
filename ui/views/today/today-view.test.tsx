// @vitest-environment jsdom
// The page of the day and its sidebar count, on a fixed clock that crosses midnight.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Task } from '../../core/document/document';
import { commit } from '../../core/changes/store';
import { makeDocument, makeTask } from '../../core/test-fixtures';
import { refreshDay, startDayClock } from '../../core/today';
import { Sidebar } from '../../app/bars/sidebar';
import { NOTHING_DUE, TodayPage } from './today-view';

// jsdom lays nothing out: moving the focus scrolls nowhere.
Element.prototype.scrollIntoView ??= () => {};

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

// The clock's date and timers are faked; frames stay real, so that windowed rows draw in full once painted.
const fakeClock = (now: Date) => {
  vi.useFakeTimers({ toFake: ['Date', 'setTimeout', 'clearTimeout'] });
  vi.setSystemTime(now);
  refreshDay();
};
const painted = () =>
  act(() => new Promise<void>((resolve) => requestAnimationFrame(() => setImmediate(() => setImmediate(resolve)))));

const task = (id: string, endDate: string | null, extra: Partial<Task> = {}) =>
  makeTask(id, null, { title: `Tâche ${id}`, endDate, ...extra });

function showDay(tasks: Task[]) {
  commit(() => makeDocument(tasks));
  const noop = () => {};
  render(
    <>
      <Sidebar section="today" onSection={noop} groupFilter={null} onGroupFilter={noop} onEditGroup={noop} dataDir="" />
      <TodayPage childrenOf={new Map()} byId={new Map()} groups={new Map()} selectedId={null} onSelect={noop} />
    </>,
  );
}

const sidebarCount = () => screen.getByText("Aujourd'hui", { selector: '.nav-label' }).nextElementSibling!.textContent;
// The rows top to bottom: a heading as its text, a task as its id.
const rows = () =>
  [...document.querySelectorAll('.today-list tbody tr')].map((row) =>
    row.classList.contains('today-section')
      ? row.querySelector('h2')!.firstChild!.textContent!.trim()
      : (row as HTMLElement).dataset.taskId,
  );

describe('the page of the day', () => {
  it('moves across midnight, with its count', async () => {
    fakeClock(new Date(2026, 2, 10, 23, 59, 30));
    const stop = startDayClock();
    showDay([
      task('LATE', '2026-03-09'),
      task('TODAY', '2026-03-10', { importance: 2 }),
      task('URGENT', '2026-03-10', { importance: 5 }),
      task('NEXT', '2026-03-11'),
      task('DONE', '2026-03-01', { status: 'done' }),
      task('NONE', null),
    ]);
    await painted();
    expect(sidebarCount()).toBe('3');
    expect(rows()).toEqual(['En retard', 'LATE', "Aujourd'hui", 'URGENT', 'TODAY']);
    act(() => void vi.advanceTimersByTime(31_000));
    await painted();
    expect(sidebarCount()).toBe('4');
    expect(rows()).toEqual(['En retard', 'LATE', 'URGENT', 'TODAY', "Aujourd'hui", 'NEXT']);
    const urgentEnd = document.querySelector('tr[data-task-id="URGENT"] .col-date:last-child .date')!;
    expect(urgentEnd.classList.contains('overdue')).toBe(true);
    stop();
  });

  it('is one Tab stop whose arrows go through both sections, and says when nothing is due', async () => {
    fakeClock(new Date(2026, 2, 10, 12, 0));
    showDay([task('LATE', '2026-03-09'), task('TODAY', '2026-03-10')]);
    await painted();
    const [late, today] = ['LATE', 'TODAY'].map((id) =>
      document.querySelector<HTMLElement>(`tr[data-task-id="${id}"]`)!,
    );
    expect([late.tabIndex, today.tabIndex]).toEqual([0, -1]);
    late.focus();
    fireEvent.keyDown(late, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(today);
    cleanup();
    showDay([task('DONE', '2026-03-09', { status: 'done' }), task('ARCHIVED', '2026-03-10', { archived: true })]);
    expect(screen.getByRole('heading', { name: NOTHING_DUE })).toBeTruthy();
    expect(sidebarCount()).toBe('0');
  });
});
