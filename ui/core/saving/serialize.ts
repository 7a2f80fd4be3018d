// The document text: JSON indented by two spaces, exactly JSON.stringify(document, null, 2).
// Every change saves the whole document, so each task's fragment is kept per task record: records
// are never changed in place, so a record seen before gives the same text again, and a change to
// one task re-serialises only that task.
import type { VelmoraDocument } from '../document/document';
import { memoByIdentity } from '../memo';

const TASK_INDENT = '    ';

export function serializeDocument(document: VelmoraDocument): string {
  return serializeDocumentPieces(document).join('');
}

// The same text as pieces to be written one after another. A save sends these as they are: joining them
// would copy the whole text once more on the page's thread.
export function serializeDocumentPieces(document: VelmoraDocument): string[] {
  const pieces: string[] = [];
  for (const [key, value] of Object.entries(document)) {
    if (key === 'tasks' && Array.isArray(value)) {
      pieces.push(pieces.length === 0 ? '{\n' : ',\n', '  "tasks": ');
      pushTasks(pieces, value);
      continue;
    }
    const text = nested(value, '  ');
    if (text !== undefined) pieces.push(pieces.length === 0 ? '{\n' : ',\n', `  ${JSON.stringify(key)}: ${text}`);
  }
  if (pieces.length === 0) return ['{}'];
  pieces.push('\n}');
  return pieces;
}

function pushTasks(pieces: string[], tasks: readonly unknown[]): void {
  if (tasks.length === 0) {
    pieces.push('[]');
    return;
  }
  const chunks = chunksOf(tasks);
  pieces.push(`[\n${TASK_INDENT}`, chunks[0]);
  for (let i = 1; i < chunks.length; i++) pieces.push(`,\n${TASK_INDENT}`, chunks[i]);
  pieces.push('\n  ]');
}

// Joining thousands of fragments costs more than the change itself, so the array is also cut in
// chunks whose text is kept from the last document written: a chunk holding the very same task
// records in the same places gives the same text. A change to one task re-joins one chunk.
const CHUNK_SIZE = 256;
let lastWritten: { tasks: readonly unknown[]; chunks: string[] } = { tasks: [], chunks: [] };

function chunksOf(tasks: readonly unknown[]): string[] {
  const chunks: string[] = [];
  for (let start = 0; start < tasks.length; start += CHUNK_SIZE) {
    const end = Math.min(start + CHUNK_SIZE, tasks.length);
    const kept = lastWritten.chunks[start / CHUNK_SIZE];
    chunks.push(
      kept !== undefined && sameRecords(lastWritten.tasks, tasks, start, end) ? kept : chunkText(tasks, start, end),
    );
  }
  lastWritten = { tasks, chunks };
  return chunks;
}

function sameRecords(before: readonly unknown[], after: readonly unknown[], start: number, end: number): boolean {
  if (Math.min(start + CHUNK_SIZE, before.length) !== end) return false;
  for (let i = start; i < end; i++) if (before[i] !== after[i]) return false;
  return true;
}

function chunkText(tasks: readonly unknown[], start: number, end: number): string {
  const parts: string[] = [];
  for (let i = start; i < end; i++) parts.push(taskText(tasks[i]));
  return parts.join(`,\n${TASK_INDENT}`);
}

const fragmentOf = memoByIdentity((task: object) => nestedTask(task), { keep: 'each' });

function taskText(task: unknown): string {
  return typeof task === 'object' && task !== null ? fragmentOf(task) : nestedTask(task);
}

// The task's text as it sits inside the tasks array: written two levels deep by JSON.stringify
// itself and cut out, which gives a flat string (re-indenting with replaceAll gives one that
// costs far more to join later).
const WRAPPER_HEAD = '[\n  [\n    '.length;
const WRAPPER_TAIL = '\n  ]\n]'.length;

function nestedTask(task: unknown): string {
  const text = JSON.stringify([[task]], null, 2);
  return text.slice(WRAPPER_HEAD, text.length - WRAPPER_TAIL);
}

// A value's indented text when it sits at the given indentation. JSON text holds no raw line
// feeds inside strings, so every line feed starts a new line to indent.
function nested(value: unknown, indent: string): string | undefined {
  const text = JSON.stringify(value, null, 2) as string | undefined;
  return text === undefined ? undefined : text.replaceAll('\n', `\n${indent}`);
}
