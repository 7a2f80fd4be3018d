// The two spreadsheet exports: the task list and the work points, as CSV texts meant for a
// spreadsheet in French settings (";" separators, a byte-order mark so that UTF-8 is recognised).
import type { VelmoraDocument } from '../document/document';
import { statusLabels } from '../document/constants';
import { writeExports } from './export-files';
import { exportStamp, type ExportFile } from './export-stamp';
import { getDocument } from '../changes/store';
import { indexById } from '../document/tree';

type Field = string | number | null | undefined;

export function csvField(value: Field): string {
  return `"${value === null || value === undefined ? '' : String(value).replaceAll('"', '""')}"`;
}

export function csvText(rows: readonly (readonly Field[])[]): string {
  return '\uFEFF' + rows.map((row) => row.map(csvField).join(';')).join('\r\n');
}

const pad2 = (n: number) => String(n).padStart(2, '0');

// fr-FR numeric forms, in local time.
function localDate(at: Date): string {
  return `${pad2(at.getDate())}/${pad2(at.getMonth() + 1)}/${at.getFullYear()}`;
}

function localTime(at: Date): string {
  return `${pad2(at.getHours())}:${pad2(at.getMinutes())}`;
}

function localDateTime(timestamp: string | null | undefined): string {
  if (!timestamp) return '';
  const at = new Date(timestamp);
  if (Number.isNaN(at.getTime())) return timestamp;
  return `${localDate(at)} ${localTime(at)}:${pad2(at.getSeconds())}`;
}

const taskHeader = [
  'ID',
  'Tâche parente',
  'Titre',
  'Description',
  'Groupe',
  'Statut',
  'Importance',
  'Début',
  'Fin',
  'Archivée',
  'Créée le',
  'Modifiée le',
];
const sessionHeader = ['Date', 'Heure', 'Tâche', 'Sous-tâche', 'Point réalisé'];

export function taskRows(document: VelmoraDocument): Field[][] {
  const tasks = indexById(document.tasks);
  const groups = indexById(document.groups);
  const rows: Field[][] = [taskHeader];
  for (const task of document.tasks) {
    const parent = task.parentId === null ? '' : (tasks.get(task.parentId)?.title ?? task.parentId);
    const group = task.groupId === null ? '' : (groups.get(task.groupId)?.name ?? '');
    rows.push([
      task.id,
      parent,
      task.title,
      task.description,
      group,
      Object.hasOwn(statusLabels, task.status) ? statusLabels[task.status] : '',
      task.importance,
      task.startDate,
      task.endDate,
      task.archived ? 'Oui' : 'Non',
      localDateTime(task.createdAt),
      localDateTime(task.updatedAt),
    ]);
  }
  return rows;
}

export function sessionRows(document: VelmoraDocument): Field[][] {
  const tasks = indexById(document.tasks);
  const rows: Field[][] = [sessionHeader];
  for (const task of document.tasks) {
    for (const session of task.sessions) {
      const at = new Date(session.date);
      const [date, time] = Number.isNaN(at.getTime()) ? [session.date, ''] : [localDate(at), localTime(at)];
      for (const point of session.points) rows.push([date, time, task.title, '', point]);
      for (const sub of session.subSessions) {
        const about = tasks.get(sub.taskId)?.title ?? '';
        for (const point of sub.points) rows.push([date, time, task.title, about, point]);
      }
    }
  }
  return rows;
}

// The task list first, then the work points; one stamp for both.
export function buildCsvExports(document: VelmoraDocument, at: Date = new Date()): [ExportFile, ExportFile] {
  const stamp = exportStamp(at);
  return [
    { name: `Velmora-taches-${stamp}.csv`, text: csvText(taskRows(document)) },
    { name: `Velmora-sessions-${stamp}.csv`, text: csvText(sessionRows(document)) },
  ];
}

// The second file is sent once the first has finished, whether or not it could be written.
export async function exportCsv(document: VelmoraDocument = getDocument()): Promise<void> {
  await writeExports(buildCsvExports(document));
}
