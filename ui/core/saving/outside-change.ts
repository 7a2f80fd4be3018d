// data.json changed by another program while Velmora runs (a sync tool, an editor). Both versions are kept,
// every time: with no change of ours pending, ours is kept among the backups and the found document loaded
// in its place; when a change of ours came first, the host keeps the found version among the backups before
// its save replaces it. A found file that cannot be read or is no document is never loaded: it is kept, the
// error shown, and ours saved over it. A removed file is written back with ours.
import {
  documentChannel,
  hostBackupData,
  hostDataChanged,
  hostDataInstalled,
  hostKeepDocument,
  hostSetCloseToTray,
  onHostEvent,
} from '../host/bridge';
import type { VelmoraDocument } from '../document/document';
import { normalizeDocument } from '../document/normalize';
import { errorText, reportError, showError, showToast } from '../feedback';
import { appendStep, KEPT_EXTERNAL_MESSAGE } from './save-chain';
import { serializeDocument } from './serialize';
import { documentIsSaved, queueSave } from './save-changes';
import { apply, getDocument } from '../changes/store';

export const RELOADED_MESSAGE = 'Données rechargées : data.json a été modifié hors de Velmora.';
// The start-up's words for a document that cannot be loaded.
export const RELOAD_FAILURE_PREFIX = 'Impossible de charger les données : ';

// Listens for the host's notice for the life of the page.
export function watchOutsideChanges(): () => void {
  return onHostEvent('velmora-data-changed', () => {
    // Taken now: a change made from here on is ours, pending, and must not be lost to a reload.
    const seen = getDocument();
    void appendStep(() => reloadIfUntouched(seen));
  });
}

// Runs in turn with the saves, so every earlier save has finished. A change of ours that is not on disk
// (made since the notice, or whose save failed) is never replaced: its save keeps what was found. The host
// takes the found text for the known one only once it is in place or kept: until then a save keeps it first.
async function reloadIfUntouched(seen: VelmoraDocument): Promise<void> {
  const untouched = () => getDocument() === seen && documentIsSaved();
  if (!untouched() || !(await hostDataChanged()) || !untouched()) return;
  let text: string | null;
  try {
    text = await documentChannel.load();
  } catch (failure) {
    return keepFoundThenSaveOurs(failure);
  }
  if (text === null) return void queueSave(); // removed: ours goes back, and the save's notice says so
  let found: VelmoraDocument;
  try {
    found = normalizeDocument(JSON.parse(text));
    serializeDocument(found);
  } catch (failure) {
    return keepFoundThenSaveOurs(failure);
  }
  if (getDocument() !== seen) {
    await keepFound();
    showToast(KEPT_EXTERNAL_MESSAGE, false);
    return;
  }
  // The other program wrote over our last saved version: it is kept before the found one takes its place.
  try {
    await hostKeepDocument(serializeDocument(seen));
  } catch (failure) {
    return reportError(failure); // ours stays; its next save keeps the found file first
  }
  if (getDocument() !== seen) return; // a change of ours came meanwhile: its save keeps the found file
  apply(found, 'disk');
  await hostDataInstalled().catch(reportError);
  hostSetCloseToTray(found.settings.closeToTray).catch(reportError);
  showToast(RELOADED_MESSAGE, false);
}

// A found file that is no document (or cannot be read) is kept, and once it is, ours is saved in its place.
async function keepFoundThenSaveOurs(failure: unknown): Promise<void> {
  const kept = await keepFound();
  showError(RELOAD_FAILURE_PREFIX + errorText(failure));
  if (kept) void queueSave();
}

async function keepFound(): Promise<boolean> {
  try {
    await hostBackupData();
    return true;
  } catch (failure) {
    reportError(failure);
    return false;
  }
}
