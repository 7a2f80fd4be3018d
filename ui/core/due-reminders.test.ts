// @vitest-environment jsdom
// What the host is told for its reminders and tooltip: after each change that alters it, again when the host
// says the day has changed, and the reminder settings kept through undo like every setting.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from './host/fake-host';
import { dateFromToday, todayDate } from './dates';
import { freshCore } from './core-harness';
import { reminderTitle } from './due-reminders';
import { makeDocument, makeTask } from './test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('./host/fake-host')).installFakeHost());

const told = () => host.callsOf('set_due_tasks').map((call) => call.args);
let stop = () => {};
beforeEach(() => host.reset());
afterEach(() => stop());

async function started() {
  const core = await freshCore(
    makeDocument([
      makeTask('A', null, { title: 'En retard', endDate: dateFromToday(-2) }),
      makeTask('B', null, { title: 'Du jour', endDate: todayDate(), importance: 5 }),
      makeTask('C', null, { title: 'Plus tard', endDate: dateFromToday(3) }),
    ]),
  );
  const { startDueReminders } = await import('./due-reminders');
  stop = startDueReminders();
  return core;
}

describe('the tasks due, as the host is told', () => {
  it('tells the count, the late ones, the first titles and the settings, then only what changed', async () => {
    const { actions } = await started();
    expect(told()).toEqual([
      { day: todayDate(), count: 2, overdue: 1, titles: ['En retard', 'Du jour'], reminders: true, time: '09:00' },
    ]);
    actions.updateTask('C', { title: 'Toujours plus tard' });
    expect(told()).toHaveLength(1);
    actions.setStatus('A', 'done');
    expect(told().at(-1)).toMatchObject({ count: 1, overdue: 0, titles: ['Du jour'] });
    actions.setReminderTime('18:45');
    actions.setDueReminders(false);
    expect(told().at(-1)).toMatchObject({ reminders: false, time: '18:45' });
    expect(told()).toHaveLength(4);
  });

  it.each([
    ['Court', 'Court'],
    ['x'.repeat(120), 'x'.repeat(120)],
    ['x'.repeat(121), 'x'.repeat(119) + '…'],
    ['é'.repeat(5_000_000), 'é'.repeat(119) + '…'],
    ['😀'.repeat(200), '😀'.repeat(119) + '…'],
    ['moitié \uD83D', 'moitié \uFFFD'],
    [null, ''],
  ])('lists the title %# as a line a notice can carry', (title, line) => {
    expect(reminderTitle(title)).toBe(line);
  });

  it('tells again when the host says the day has changed, even when the page saw it first', async () => {
    await started();
    window.dispatchEvent(new Event('velmora-day-changed'));
    expect(told()).toHaveLength(2);
    expect(told()[1]).toEqual(told()[0]);
  });

  it('keeps the reminder settings through undo and redo', async () => {
    const { actions, store } = await started();
    actions.updateTask('C', { title: 'Changée' });
    actions.setReminderTime('07:15');
    actions.setDueReminders(false);
    actions.setReminderTime('7:15'); // not a time of day: ignored
    expect(actions.undo()).toBe(true);
    expect(store.getDocument().tasks[2].title).toBe('Plus tard');
    expect(store.getDocument().settings).toMatchObject({ dueReminders: false, reminderTime: '07:15' });
    expect(actions.redo()).toBe(true);
    expect(store.getDocument().settings).toMatchObject({ dueReminders: false, reminderTime: '07:15' });
  });
});
