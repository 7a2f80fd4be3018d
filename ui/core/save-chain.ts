// Saves reach the host one at a time, in the order of the changes: each waits until the one before
// has finished, successfully or not. The text is fixed when the save is queued, so the last save to
// finish always holds the latest document. A failed save is reported, not retried: the next change
// saves the whole document again.
import { hostSaveData } from './bridge';
import { reportError } from './feedback';

let chain: Promise<void> = Promise.resolve();

export function appendSave(text: string): Promise<void> {
  chain = chain.then(() => hostSaveData(text)).then(undefined, reportError);
  return chain;
}

// Settles once every save queued so far has finished.
export function savesSettled(): Promise<void> {
  return chain;
}
