// One call per host command. The host installs `velmoraHost` before the page's scripts run; without
// it (an ordinary browser) every call falls back to browser facilities. Failures are passed on as
// the host reported them (its French error text); callers decide what to do with them.

import { batchEnd, type DocumentParts, newTextLength, partsSince, type StoredBase } from '../saving/sent-document';
import { wellFormed } from '../document/well-formed';

// The host's answer to a document sent against a base: the stored document's id beside the command's value,
// or a request for the whole document when the host no longer holds that base.
interface ChangesAnswer {
  value?: unknown;
  document?: number;
  resend?: boolean;
}

interface VelmoraHost {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  // The program's own host also takes the document in pieces, written one after another (no join in the page).
  saveDocument?(pieces: readonly string[]): Promise<unknown>;
  // … and gives the stored document as the body of a request, read ahead while the page started.
  loadDocument?(): Promise<string | null>;
  // And the document as what changed since the one it stored as `base` (see sent-document.ts).
  // With `keep` the host only keeps the document as the base of the next one, without writing it.
  saveChanges?(
    parts: readonly (string | number)[],
    base: number | undefined,
    length: number,
    keep?: boolean,
  ): Promise<ChangesAnswer>;
}

declare global {
  var velmoraHost: VelmoraHost | undefined;
}

export const hostAvailable: boolean = typeof globalThis.velmoraHost === 'object' && globalThis.velmoraHost !== null;

const STORAGE_KEY = 'velmora-data';

function invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  return globalThis.velmoraHost!.invoke(command, args) as Promise<T>;
}

export async function hostLoadData(): Promise<string | null> {
  const host = globalThis.velmoraHost;
  if (hostAvailable && host?.loadDocument) return host.loadDocument();
  if (hostAvailable) return invoke<string | null>('load_data');
  return localStorage.getItem(STORAGE_KEY);
}

// What the host has to tell about the copies it made before a save; nothing when all went as usual.
export interface SaveNotice {
  // The copy due before the save could not be made: "Sauvegarde automatique impossible : …".
  backupFailure?: string;
  // Another program had changed data.json; its version was kept as this backup before being replaced.
  keptExternal?: string;
  // Another program had removed data.json; the save wrote it anew.
  rewrittenRemoved?: boolean;
}

// The document text, whole or as pieces to be written one after another.
export async function hostSaveData(json: string | readonly string[]): Promise<SaveNotice | null> {
  const host = globalThis.velmoraHost;
  if (hostAvailable && typeof json !== 'string' && host?.saveChanges) return saveChanges(host, json);
  if (hostAvailable && typeof json !== 'string' && host?.saveDocument) {
    return ((await host.saveDocument(json)) ?? null) as SaveNotice | null;
  }
  const text = typeof json === 'string' ? json : json.join('');
  storedBase = null; // the host keeps this one instead, under a name the page is not told
  if (hostAvailable) return invoke<SaveNotice | null>('save_data', { json: text });
  // a full storage throws, failing the save
  localStorage.setItem(STORAGE_KEY, text);
  return null;
}

// The last document the host stored from this page. None at first (a page just loaded, a host just started),
// and none after a save that failed: the next save then sends the whole document.
let storedBase: StoredBase | null = null;

// Posting a message copies its text on the page's thread:
// more new text than this goes in several messages, between which the page takes its input.
const MESSAGE_TEXT = 1 << 21;

async function saveChanges(host: VelmoraHost, pieces: readonly string[]): Promise<SaveNotice | null> {
  const base = storedBase;
  storedBase = null;
  textSent = 0;
  const sent = partsSince(base, pieces);
  let answer =
    newTextLength(sent) > MESSAGE_TEXT
      ? await sendInParts(host, pieces, base)
      : await sendChanges(host, sent, base?.id);
  if (answer.resend && base) answer = await sendInParts(host, pieces);
  if (answer.resend) throw 'Appel invalide';
  if (typeof answer.document === 'number') storedBase = { id: answer.document, pieces };
  markTextSent('velmora:save-sent');
  return (answer.value ?? null) as SaveNotice | null;
}

// How much new text the last save sent, and how much was handed over before the first: the program's tests
// and benchmarks read them from the marks "velmora:save-sent" and "velmora:base-handed" (one entry each).
let textSent = 0;

function sendChanges(host: VelmoraHost, sent: DocumentParts, base: number | undefined, keep?: boolean) {
  textSent += newTextLength(sent);
  return host.saveChanges!(sent.parts, base, sent.length, keep);
}

function markTextSent(name: 'velmora:save-sent' | 'velmora:base-handed'): void {
  const text = textSent;
  textSent = 0;
  if (typeof performance?.mark !== 'function') return;
  performance.clearMarks(name);
  performance.mark(name, { detail: { text } });
}

// The whole document, in messages of some MESSAGE_TEXT code units: each adds pieces to the one the host
// kept from the message before, and only the last is written. The first refers to `base` for the pieces
// the document begins with (those the host was handed before the first save, see primeHost).
async function sendInParts(
  host: VelmoraHost,
  pieces: readonly string[],
  base: StoredBase | null = null,
): Promise<ChangesAnswer> {
  let kept = base;
  for (let end = commonStart(base, pieces); ;) {
    end = batchEnd(pieces, end, MESSAGE_TEXT);
    const last = end >= pieces.length;
    const part = last ? pieces : pieces.slice(0, end);
    const sent = partsSince(kept, part);
    const answer = await sendChanges(host, sent, kept?.id, !last);
    if (last || typeof answer.document !== 'number') return answer;
    kept = { id: answer.document, pieces: part };
  }
}

// How many pieces `pieces` begins with that are the base's own, in its first places.
function commonStart(base: StoredBase | null, pieces: readonly string[]): number {
  const before = base?.pieces ?? [];
  let count = 0;
  while (count < before.length && count < pieces.length && before[count] === pieces[count]) count++;
  return count;
}

// Handing the host the document before the first save, in idle time, spares that save the whole text.
// Smaller messages than a save's: each one's copy holds up the page's input.
const PRIMING_TEXT = 1 << 19;

// Hands the host, as a base it keeps without writing, the next pieces of `pieces` after those it holds.
// False once there is no more to hand: the host holds them all, or a save stored another document since,
// or the host refused (the next save then goes whole). Call it between saves (save-chain.ts's quiet steps).
export async function primeHost(pieces: readonly string[]): Promise<boolean> {
  const host = globalThis.velmoraHost;
  if (!hostAvailable || !host?.saveChanges) return false;
  const base = storedBase;
  const start = commonStart(base, pieces);
  if (start >= pieces.length || start < (base?.pieces.length ?? 0)) return false;
  const part = pieces.slice(0, batchEnd(pieces, start, PRIMING_TEXT));
  const sent = partsSince(base, part);
  storedBase = null;
  const answer = await sendChanges(host, sent, base?.id, true);
  if (typeof answer.document !== 'number') return false;
  storedBase = { id: answer.document, pieces: part };
  if (part.length < pieces.length) return true;
  markTextSent('velmora:base-handed');
  return false;
}

export async function hostCreateTaskFolder(path: string[]): Promise<void> {
  if (hostAvailable) await invoke('create_task_folder', { path });
}

export async function hostMoveTaskFolder(from: string[], to: string[]): Promise<void> {
  if (hostAvailable) await invoke('move_task_folder', { from, to });
}

export async function hostOpenTaskFolder(path: string[]): Promise<void> {
  if (hostAvailable) return void (await invoke('open_task_folder', { path }));
  alert(`Dossier : Taches\\${path.join('\\')} (disponible dans l'application)`);
}

export async function hostOpenDataFolder(): Promise<void> {
  if (hostAvailable) await invoke('open_data_folder');
}

export async function hostGetDataDir(): Promise<string> {
  return hostAvailable ? invoke<string>('get_data_dir') : '(navigateur : localStorage)';
}

// With the host, its answer (the written file's full path); in a browser, the file name. The file is UTF-8,
// so a lone surrogate in the text (from pasted text) is written as U+FFFD rather than failing the export.
export async function hostExportFile(name: string, text: string): Promise<unknown> {
  const content = wellFormed(text);
  if (hostAvailable) return invoke('export_file', { name, content });
  downloadText(name, content);
  return name;
}

export async function hostShowExport(name: string): Promise<void> {
  if (hostAvailable) await invoke('show_export', { name });
}

export async function hostGetAutostart(): Promise<boolean> {
  return hostAvailable ? invoke<boolean>('get_autostart') : false;
}

export async function hostSetAutostart(enabled: boolean): Promise<void> {
  if (hostAvailable) await invoke('set_autostart', { enabled });
}

export async function hostSetCloseToTray(enabled: boolean): Promise<void> {
  if (hostAvailable) await invoke('set_close_to_tray', { enabled });
}

// Whether the desktop has a notification area for the program's icon; a browser has none to speak of.
export async function hostGetTrayAvailable(): Promise<boolean> {
  return hostAvailable ? invoke<boolean>('get_tray_available') : true;
}

export async function hostAppVersion(): Promise<string> {
  return hostAvailable ? invoke<string>('app_version') : 'dev';
}

// The rolling backups of data.json in "Sauvegardes" exist only with the host; a browser keeps none.

// Keeps the present data.json as a backup; its name, or null when there is nothing to keep.
export async function hostBackupData(): Promise<string | null> {
  return hostAvailable ? invoke<string | null>('backup_data') : null;
}

// Backup names, newest first.
export async function hostListBackups(): Promise<string[]> {
  return hostAvailable ? invoke<string[]>('list_backups') : [];
}

export async function hostReadBackup(name: string): Promise<string> {
  return invoke<string>('read_backup', { name });
}

// Whether another program changed data.json since the program last loaded or saved it.
export async function hostDataChanged(): Promise<boolean> {
  return hostAvailable ? invoke<boolean>('data_changed') : false;
}

// Tells the host the page took the document it last loaded: from now on, that is the one a save may replace.
export async function hostDataInstalled(): Promise<void> {
  if (hostAvailable) await invoke('data_installed');
}

// Keeps a document text of the page's own in "Sauvegardes"; the backup's name.
export async function hostKeepDocument(json: string): Promise<string | null> {
  return hostAvailable ? invoke<string>('keep_document', { json }) : null;
}

// Why the data folder's lock could not be taken, in the words to show; null when it is held.
export async function hostGetLockFailure(): Promise<string | null> {
  return hostAvailable ? invoke<string | null>('get_lock_failure') : null;
}

// What the host needs for its reminders and its tray icon's tooltip: the tasks due on `day` (how many, how
// many of them late, the first titles in the order of the view) and the reminder settings.
export interface DueSummary {
  day: string;
  count: number;
  overdue: number;
  titles: string[];
  reminders: boolean;
  time: string;
}

export async function hostSetDueTasks(summary: DueSummary): Promise<void> {
  if (hostAvailable) await invoke('set_due_tasks', { ...summary });
}

// Calls `listener` on each of the host's word: "velmora-day-changed" when its clock has reached another day
// (the page's own timers may be late while the window is hidden), "velmora-show-today" when the user opened a
// reminder.
export function onHostEvent(name: 'velmora-day-changed' | 'velmora-show-today', listener: () => void): () => void {
  if (!hostAvailable) return () => {};
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}

// Calls `listener` when the host's file monitor sees data.json changed by another program.
export function onDataChangedElsewhere(listener: () => void): () => void {
  if (!hostAvailable) return () => {};
  window.addEventListener('velmora-data-changed', listener);
  return () => window.removeEventListener('velmora-data-changed', listener);
}

function downloadText(name: string, content: string): void {
  const url = URL.createObjectURL(new Blob([content], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // Revoked later: some browsers read the object URL after click() has returned.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}
