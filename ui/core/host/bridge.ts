// The host chosen once at start, and a function per command of its command table. The program's page script
// installs `velmoraHost` before the page's scripts run; without it (an ordinary browser) the browser's host
// stands in. Failures are passed on as the host reported them (its French error text); callers decide what to
// do with them.
import { browserHost } from './browser-host';
import type { Host, HostEvent } from './host';
import { programHost } from './program-host';
import { wellFormed } from '../document/well-formed';

export const hostAvailable: boolean = typeof globalThis.velmoraHost === 'object' && globalThis.velmoraHost !== null;

const host: Host = hostAvailable ? programHost(globalThis.velmoraHost!) : browserHost;

// The stored document, and the saves of the document (see saving/sent-document.ts).
export const documentChannel = host.document;

function call<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  return host.call(command, args) as Promise<T>;
}

export async function hostCreateTaskFolder(path: string[]): Promise<void> {
  await call('create_task_folder', { path });
}

export async function hostMoveTaskFolder(from: string[], to: string[]): Promise<void> {
  await call('move_task_folder', { from, to });
}

export async function hostOpenTaskFolder(path: string[]): Promise<void> {
  await call('open_task_folder', { path });
}

export async function hostOpenDataFolder(): Promise<void> {
  await call('open_data_folder');
}

export async function hostGetDataDir(): Promise<string> {
  return call<string>('get_data_dir');
}

// With the host, its answer (the written file's full path); in a browser, the file name. The file is UTF-8,
// so a lone surrogate in the text (from pasted text) is written as U+FFFD rather than failing the export.
export async function hostExportFile(name: string, text: string): Promise<unknown> {
  const content = wellFormed(text);
  return call('export_file', { name, content });
}

export async function hostShowExport(name: string): Promise<void> {
  await call('show_export', { name });
}

export async function hostGetAutostart(): Promise<boolean> {
  return call<boolean>('get_autostart');
}

export async function hostSetAutostart(enabled: boolean): Promise<void> {
  await call('set_autostart', { enabled });
}

export async function hostSetCloseToTray(enabled: boolean): Promise<void> {
  await call('set_close_to_tray', { enabled });
}

// Whether the desktop has a notification area for the program's icon.
export async function hostGetTrayAvailable(): Promise<boolean> {
  return call<boolean>('get_tray_available');
}

export async function hostAppVersion(): Promise<string> {
  return call<string>('app_version');
}

// The rolling backups of data.json in "Sauvegardes".

// Keeps the present data.json as a backup; its name, or null when there is nothing to keep.
export async function hostBackupData(): Promise<string | null> {
  return call<string | null>('backup_data');
}

// Backup names, newest first.
export async function hostListBackups(): Promise<string[]> {
  return call<string[]>('list_backups');
}

export async function hostReadBackup(name: string): Promise<string> {
  return call<string>('read_backup', { name });
}

// Whether another program changed data.json since the program last loaded or saved it.
export async function hostDataChanged(): Promise<boolean> {
  return call<boolean>('data_changed');
}

// Tells the host the page took the document it last loaded: from now on, that is the one a save may replace.
export async function hostDataInstalled(): Promise<void> {
  await call('data_installed');
}

// Keeps a document text of the page's own in "Sauvegardes"; the backup's name.
export async function hostKeepDocument(json: string): Promise<string | null> {
  return call<string>('keep_document', { json });
}

// Why the data folder's lock could not be taken, in the words to show; null when it is held.
export async function hostGetLockFailure(): Promise<string | null> {
  return call<string | null>('get_lock_failure');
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
  await call('set_due_tasks', { ...summary });
}

// Calls `listener` on each of the host's word (see HostEvent); gives the function that stops listening.
export function onHostEvent(event: HostEvent, listener: () => void): () => void {
  return host.listen(event, listener);
}
