// Saves reach the host one at a time, in the order of the changes: each waits until the one before
// has finished, successfully or not. The text is fixed when the save is queued, so the last save to
// finish always holds the latest document. A failed save is reported, not retried: the next change
// saves the whole document again.
//
// Steps that must sit between two saves (a backup before an import, a look at a data.json another
// program wrote) join the same chain.
import { hostSaveData, type SaveNotice } from './bridge';
import { reportError, showError, showToast } from './feedback';

export const KEPT_EXTERNAL_MESSAGE =
  'data.json a été modifié hors de Velmora : la version trouvée est gardée dans les sauvegardes.';

let chain: Promise<void> = Promise.resolve();

// `onSaved` runs once the host has stored the text.
export function appendSave(text: string, onSaved?: () => void): Promise<void> {
  return appendStep(() =>
    hostSaveData(text).then((notice) => {
      onSaved?.();
      tellNotice(notice);
    }),
  );
}

export function appendStep(step: () => Promise<void>): Promise<void> {
  chain = chain.then(step).then(undefined, reportError);
  return chain;
}

function tellNotice(notice: SaveNotice | null): void {
  if (notice?.keptExternal) showToast(KEPT_EXTERNAL_MESSAGE, false);
  if (notice?.backupFailure) showError(notice.backupFailure);
}

// Settles once every save queued so far has finished.
export function savesSettled(): Promise<void> {
  return chain;
}
