// data.json changed by another program while Velmora runs (a sync tool, an editor). Nothing is ever
// overwritten silently: with no change of ours pending, the found document is loaded in place of ours;
// when a change of ours came first, the host keeps the found version among the backups before its save
// replaces it. A found file that cannot be read or is no document is never loaded: the error is shown,
// ours stays and is still saved.
import { hostBackupData, hostDataChanged, hostLoadData, hostSetCloseToTray, onDataChangedElsewhere } from './bridge';
import type { VelmoraDocument } from './document';
import { normalizeDocument } from './normalize';
import { errorText, reportError, showError, showToast } from './feedback';
import { appendStep, KEPT_EXTERNAL_MESSAGE } from './save-chain';
import { serializeDocument } from './serialize';
import { documentIsSaved, getDocument, replaceDocument } from './store';

export const RELOADED_MESSAGE = 'Données rechargées : data.json a été modifié hors de Velmora.';
// The start-up's words for a document that cannot be loaded.
export const RELOAD_FAILURE_PREFIX = 'Impossible de charger les données : ';

// Listens for the host's notice for the life of the page.
export function watchOutsideChanges(): () => void {
  return onDataChangedElsewhere(() => {
    // Taken now: a change made from here on is ours, pending, and must not be lost to a reload.
    const seen = getDocument();
    void appendStep(() => reloadIfUntouched(seen));
  });
}

// Copies the present data.json into "Sauvegardes", in turn with the saves, so before the next one.
export function keepDataFile(): void {
  void appendStep(async () => void (await hostBackupData()));
}

// Runs in turn with the saves, so every earlier save has finished. A change of ours that is not on disk
// (made since the notice, or whose save failed) is never replaced: its save keeps what was found.
async function reloadIfUntouched(seen: VelmoraDocument): Promise<void> {
  const untouched = () => getDocument() === seen && documentIsSaved();
  if (!untouched() || !(await hostDataChanged()) || !untouched()) return;
  let text: string | null;
  try {
    text = await hostLoadData();
  } catch (failure) {
    showError(RELOAD_FAILURE_PREFIX + errorText(failure)); // ours stays; its next save keeps the found bytes first
    return;
  }
  // The host now takes the found text as its own: whatever is not loaded from here on must be kept.
  let found: VelmoraDocument;
  try {
    found = normalizeDocument(JSON.parse(text ?? ''));
    serializeDocument(found);
  } catch (failure) {
    await keepFound();
    showError(RELOAD_FAILURE_PREFIX + errorText(failure));
    return;
  }
  if (getDocument() !== seen) {
    await keepFound();
    showToast(KEPT_EXTERNAL_MESSAGE, false);
    return;
  }
  replaceDocument(found);
  hostSetCloseToTray(found.settings.closeToTray).catch(reportError);
  showToast(RELOADED_MESSAGE, false);
}

async function keepFound(): Promise<void> {
  await hostBackupData().catch(reportError);
}
