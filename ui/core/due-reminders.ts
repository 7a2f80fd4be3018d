// Keeps the host told of the tasks due today and of the reminder settings: it gives the reminders and shows
// the count in the tray icon's tooltip, with the window shown or hidden. Sent after each change that alters
// what it is told, and again whenever the host says the day has changed.
import { hostSetDueTasks, onHostEvent, type DueSummary } from './host/bridge';
import { dueTasks, type DueTasks } from './derived/due-tasks';
import { reportError } from './feedback';
import { getDocument, subscribe } from './changes/store';
import { wellFormed } from './document/well-formed';
import { currentDay, refreshDay, subscribeDay } from './today';

// The titles a reminder lists.
export const REMINDER_TITLES = 3;

// A line of a notice holds no more of a title than this, in code points: a title of a hand-edited file can be
// megabytes long, and the bridge carries what it is given.
export const REMINDER_TITLE_LENGTH = 120;

// The title as a notice line: cut with an ellipsis, and as UTF-8 can carry it (no half surrogate pair).
export function reminderTitle(title: unknown): string {
  const text = String(title ?? '');
  const points = Array.from(text.slice(0, 2 * REMINDER_TITLE_LENGTH + 2));
  const line = points.length > REMINDER_TITLE_LENGTH ? points.slice(0, REMINDER_TITLE_LENGTH - 1).join('') + '…' : text;
  return wellFormed(line);
}

export function dueSummary(due: DueTasks, reminders: boolean, time: string): DueSummary {
  const titles = due.sorted.slice(0, REMINDER_TITLES).map((task) => reminderTitle(task.title));
  return { day: due.day, count: due.sorted.length, overdue: due.overdue, titles, reminders, time };
}

// Starts telling the host, once the first view is drawn; the returned function stops it.
export function startDueReminders(): () => void {
  let sent = '';
  const send = () => {
    const { tasks, settings } = getDocument();
    const summary = dueSummary(dueTasks(tasks, currentDay()), settings.dueReminders, settings.reminderTime);
    const text = JSON.stringify(summary);
    if (text === sent) return;
    sent = text;
    hostSetDueTasks(summary).catch((error) => {
      sent = '';
      reportError(error);
    });
  };
  const stops = [
    subscribe(send),
    subscribeDay(send),
    onHostEvent('velmora-day-changed', () => {
      sent = ''; // the host asks again: answer even when the page's day had moved already
      refreshDay();
      send();
    }),
  ];
  send();
  return () => stops.forEach((stop) => stop());
}
