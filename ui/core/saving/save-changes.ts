// Saving follows the store: every change is saved, except a document data.json holds already (loaded
// from it, or found there after another program wrote it).
import type { VelmoraDocument } from '../document/document';
import type { Store } from '../changes/store';
import { requestSave } from './save-chain';
import { serializeDocumentPieces } from './serialize';

let followed: Store | undefined;
// The document data.json holds as far as the page knows: loaded from it, or last saved to it.
let onDisk: VelmoraDocument | undefined;

// Keeps data.json saved with each change of `store`. `stored`: the document the store starts from, when it is
// the one data.json holds.
export function saveEachChange(store: Store, stored?: VelmoraDocument): () => void {
  followed = store;
  onDisk = stored;
  return store.subscribe(({ next, source }) => {
    if (source === 'disk') onDisk = next;
    else void queueSave();
  });
}

// The text is made when the save goes, from the document current then (see save-chain.ts).
export function queueSave(): Promise<void> {
  const store = followed!;
  let saving = store.getDocument();
  return requestSave(
    () => serializeDocumentPieces((saving = store.getDocument())),
    () => void (onDisk = saving),
  );
}

// Whether every change has reached data.json: false while a save is pending and after one failed.
export function documentIsSaved(): boolean {
  return followed !== undefined && followed.getDocument() === onDisk;
}
