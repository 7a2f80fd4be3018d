// The reminder settings as stored: a switch and a time of day. A value the program could not have written
// takes its default, so that the switch, the time field and the host's checks always get what they expect.
import { defaultSettings, type Settings } from './document';

// hh:mm, 00:00 to 23:59.
export const REMINDER_TIME = /^([01]\d|2[0-3]):[0-5]\d$/;

export const isReminderTime = (value: unknown): value is string =>
  typeof value === 'string' && REMINDER_TIME.test(value);

export function withValidReminders(settings: Settings): Settings {
  const switchValid = typeof settings.dueReminders === 'boolean';
  const timeValid = isReminderTime(settings.reminderTime);
  if (switchValid && timeValid) return settings;
  return {
    ...settings,
    dueReminders: switchValid ? settings.dueReminders : defaultSettings.dueReminders,
    reminderTime: timeValid ? settings.reminderTime : defaultSettings.reminderTime,
  };
}
