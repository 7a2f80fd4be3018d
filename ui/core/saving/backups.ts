// The rolling backups of data.json in "Sauvegardes", as the page has them: a copy of the present file made in
// turn with the saves, the backups' dates and contents for the list, and bringing one back: it replaces tasks
// and groups as "Remplacer tout" does, in one undoable step, after the present data.json has been copied too.
import { hostBackupData } from '../host/bridge';
import type { VelmoraDocument } from '../document/document';
import { normalizeDocument } from '../document/normalize';
import { showToast } from '../feedback';
import { appendStep } from './save-chain';
import { serializeDocument } from './serialize';
import { commit } from '../changes/store';

export const RESTORED_MESSAGE = 'Sauvegarde restaurée';
export const NOT_A_BACKUP_MESSAGE = "Ce fichier n'est pas une sauvegarde Velmora.";

export interface BackupSummary {
  tasks: number;
  sessions: number;
}

// Copies the present data.json into "Sauvegardes", in turn with the saves, so before the next one.
export function keepDataFile(): void {
  void appendStep(async () => void (await hostBackupData()));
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

// The normalised document of a backup's text. Throws on a text that is not JSON or not a backup, and on
// one that could not be saved afterwards (members nested too deep).
export function readBackupText(text: string): VelmoraDocument {
  const parsed: unknown = JSON.parse(text);
  if (typeof parsed !== 'object' || parsed === null || !Array.isArray((parsed as { tasks?: unknown }).tasks)) {
    throw new Error(NOT_A_BACKUP_MESSAGE);
  }
  const backup = normalizeDocument(parsed);
  serializeDocument(backup);
  return backup;
}

// Replaces tasks and groups by the backup's; settings stay. Gives the number of tasks restored.
export function restoreBackup(text: string): number {
  const backup = readBackupText(text);
  keepDataFile();
  commit((document) => ({ ...document, tasks: backup.tasks, groups: backup.groups }));
  showToast(`${RESTORED_MESSAGE} : ${backup.tasks.length} tâche(s)`, true);
  return backup.tasks.length;
}
