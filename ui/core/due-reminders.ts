// Keeps the host told of the tasks due today and of the reminder settings: it gives the reminders and shows
// the count in the tray icon's tooltip, with the window shown or hidden. Sent after each change that alters
// what it is told, and again whenever the host says the day has changed.
import { hostSetDueTasks, onHostEvent, type DueSummary } from './bridge';
import { dueTasks, type DueTasks } from './due-tasks';
import { reportError } from './feedback';
import { getDocument, subscribe } from './store';
import { currentDay, refreshDay, subscribeDay } from './today';

// The titles a reminder lists.
export const REMINDER_TITLES = 3;

export function dueSummary(due: DueTasks, reminders: boolean, time: string): DueSummary {
  const titles = due.sorted.slice(0, REMINDER_TITLES).map((task) => String(task.title ?? ''));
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
