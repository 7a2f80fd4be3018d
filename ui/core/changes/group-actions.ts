// Groups, and the settings actions (which record no history).
import type { Group, Theme, ViewKind } from '../document/document';
import { groupPalette } from '../document/constants';
import { hostSetCloseToTray } from '../host/bridge';
import { isReminderTime } from '../document/reminder-settings';
import { reportError, showToast } from '../feedback';
import { newUuid } from '../document/ids';
import { commit, getDocument } from './store';

export function addGroup(name: string, color?: string): Group {
  const group: Group = {
    id: newUuid(),
    name,
    color: color ?? groupPalette[getDocument().groups.length % groupPalette.length],
  };
  commit((document) => ({ ...document, groups: [...document.groups, group] }));
  return group;
}

export function updateGroup(groupId: string, changes: Partial<Omit<Group, 'id'>>): void {
  commit((document) => ({
    ...document,
    groups: document.groups.map((group) => (group.id === groupId ? { ...group, ...changes } : group)),
  }));
}

// Tasks of the group are left without one; their updatedAt stays.
export function deleteGroup(groupId: string): void {
  commit((document) => ({
    ...document,
    groups: document.groups.filter((group) => group.id !== groupId),
    tasks: document.tasks.map((task) => (task.groupId === groupId ? { ...task, groupId: null } : task)),
  }));
  showToast('Groupe supprimé', true);
}

export function setLastView(view: ViewKind): void {
  if (getDocument().settings.lastView === view) return;
  commit((document) => ({ ...document, settings: { ...document.settings, lastView: view } }));
}

export function setTheme(theme: Theme): void {
  commit((document) => ({ ...document, settings: { ...document.settings, theme } }));
}

export function setCloseToTray(enabled: boolean): void {
  commit((document) => ({ ...document, settings: { ...document.settings, closeToTray: enabled } }));
  hostSetCloseToTray(enabled).catch(reportError);
}

// Like every setting, saved without an undo step; the reminders follow from the store (due-reminders.ts).
export function setDueReminders(enabled: boolean): void {
  commit((document) => ({ ...document, settings: { ...document.settings, dueReminders: enabled } }));
}

export function setReminderTime(time: string): void {
  if (!isReminderTime(time) || getDocument().settings.reminderTime === time) return;
  commit((document) => ({ ...document, settings: { ...document.settings, reminderTime: time } }));
}
