// The JSON backup: exporting the whole document, and importing one by merging or replacing.
import type { Task, VelmoraDocument } from '../document/document';
import { writeExports } from '../files/export-files';
import { showToast } from '../feedback';
import { exportStamp, type ExportFile } from '../files/export-stamp';
import { keepDataFile, readBackupText } from './backups';
import { serializeDocument } from './serialize';
import { commit, getDocument } from '../changes/store';

export function buildBackupExport(document: VelmoraDocument, at: Date = new Date()): ExportFile {
  return { name: `Velmora-sauvegarde-${exportStamp(at)}.json`, text: serializeDocument(document) };
}

export async function exportBackup(document: VelmoraDocument = getDocument()): Promise<void> {
  await writeExports([buildBackupExport(document)]);
}

// `replace` swaps tasks and groups for the file's; anything else adds the tasks and groups whose
// IDs are new. Settings always stay. One history entry either way. Gives the number of tasks added.
// Throws, changing nothing, on a text that is not JSON or not a backup.
export function importData(text: string, mode: string): number {
  const backup = readBackupText(text);
  if (mode === 'replace') {
    keepDataFile(); // the document on disk is copied into "Sauvegardes" before the import's save replaces it
    commit((document) => ({ ...document, tasks: backup.tasks, groups: backup.groups }), 'import');
    return imported(backup.tasks);
  }
  const current = getDocument();
  const taskIds = new Set(current.tasks.map((task) => task.id));
  const groupIds = new Set(current.groups.map((group) => group.id));
  const base = current.tasks.length;
  const tasks = backup.tasks
    .filter((task) => !taskIds.has(task.id))
    .map((task, index) => (task.parentId === null ? { ...task, order: base + index } : task));
  const groups = backup.groups.filter((group) => !groupIds.has(group.id));
  // Nothing new: no change to undo, and nothing to offer to undo.
  if (tasks.length === 0 && groups.length === 0) {
    showToast(NOTHING_TO_IMPORT, false);
    return 0;
  }
  keepDataFile();
  commit(
    (document) => ({ ...document, tasks: [...document.tasks, ...tasks], groups: [...document.groups, ...groups] }),
    'import',
  );
  return imported(tasks);
}

export const NOTHING_TO_IMPORT = 'Rien à importer : toutes ces tâches existent déjà.';

function imported(tasks: Task[]): number {
  showToast(`Import terminé : ${tasks.length} tâche(s)`, true);
  return tasks.length;
}
