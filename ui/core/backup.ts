// The JSON backup: exporting the whole document, and importing one by merging or replacing.
import type { VelmoraDocument } from './document';
import { writeExports } from './export-files';
import { showToast } from './feedback';
import { normalizeDocument } from './normalize';
import { exportStamp, type ExportFile } from './export-stamp';
import { keepDataFile } from './outside-change';
import { serializeDocument } from './serialize';
import { commit, createTaskFolders, getDocument } from './store';

export const NOT_A_BACKUP_MESSAGE = "Ce fichier n'est pas une sauvegarde Velmora.";

export function buildBackupExport(document: VelmoraDocument, at: Date = new Date()): ExportFile {
  return { name: `Velmora-sauvegarde-${exportStamp(at)}.json`, text: serializeDocument(document) };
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

export async function exportBackup(document: VelmoraDocument = getDocument()): Promise<void> {
  await writeExports([buildBackupExport(document)]);
}

// `replace` swaps tasks and groups for the file's; anything else adds the tasks and groups whose
// IDs are new. Settings always stay. One history entry either way. Gives the number of tasks added.
// Throws, changing nothing, on a text that is not JSON or not a backup.
export function importData(text: string, mode: string): number {
  const backup = readBackupText(text);
  keepDataFile(); // the document on disk is copied into "Sauvegardes" before the import's save replaces it
  const current = getDocument();
  let imported = backup.tasks;

  if (mode === 'replace') {
    commit((document) => ({ ...document, tasks: backup.tasks, groups: backup.groups }));
  } else {
    const taskIds = new Set(current.tasks.map((task) => task.id));
    const groupIds = new Set(current.groups.map((group) => group.id));
    const base = current.tasks.length;
    imported = backup.tasks
      .filter((task) => !taskIds.has(task.id))
      .map((task, index) => (task.parentId === null ? { ...task, order: base + index } : task));
    const groups = backup.groups.filter((group) => !groupIds.has(group.id));
    commit((document) => ({
      ...document,
      tasks: [...document.tasks, ...imported],
      groups: [...document.groups, ...groups],
    }));
  }

  createTaskFolders(imported.map((task) => task.id));
  showToast(`Import terminé : ${imported.length} tâche(s)`, true);
  return imported.length;
}
