// Bringing back one of the rolling backups of "Sauvegardes": it replaces tasks and groups as "Remplacer
// tout" does, in one undoable step, after the present data.json has been copied there too.
import { readBackupText } from '../files/json-export';
import { showToast } from '../feedback';
import { keepDataFile } from './outside-change';
import { commit } from '../changes/store';

export const RESTORED_MESSAGE = 'Sauvegarde restaurée';

export interface BackupSummary {
  tasks: number;
  sessions: number;
}

// The local date and time in a backup's name ("data-2025-03-03-0905.json", "data-2025-03-03-0905-2.json").
export function backupDate(name: string): Date | null {
  const match = /^data-(\d{4})-(\d{2})-(\d{2})-(\d{2})(\d{2})(?:-\d+)?\.json$/.exec(name);
  if (!match) return null;
  const [year, month, day, hour, minute] = match.slice(1).map(Number);
  return new Date(year, month - 1, day, hour, minute);
}

// How many tasks and work sessions a backup holds; null for a text that is no document.
export function summarizeBackup(text: string): BackupSummary | null {
  try {
    const parsed: unknown = JSON.parse(text);
    const tasks = (parsed as { tasks?: unknown } | null)?.tasks;
    if (!Array.isArray(tasks)) return null;
    let sessions = 0;
    for (const task of tasks) {
      const list = (task as { sessions?: unknown } | null)?.sessions;
      if (Array.isArray(list)) sessions += list.length;
    }
    return { tasks: tasks.length, sessions };
  } catch {
    return null;
  }
}

// Replaces tasks and groups by the backup's; settings stay. Gives the number of tasks restored.
export function restoreBackup(text: string): number {
  const backup = readBackupText(text);
  keepDataFile();
  commit((document) => ({ ...document, tasks: backup.tasks, groups: backup.groups }));
  showToast(`${RESTORED_MESSAGE} : ${backup.tasks.length} tâche(s)`, true);
  return backup.tasks.length;
}
