// The program's store, with its task folders and its saves following each change.
import type { VelmoraDocument } from '../document/document';
import { startStore, type Store } from '../changes/store';
import { moveFoldersWithTasks } from '../files/folders';
import { saveEachChange } from './save-changes';

// `stored`: the document it starts from, when that is what data.json holds.
export function startProgramStore(document: VelmoraDocument, stored?: VelmoraDocument): Store {
  const store = startStore(document);
  moveFoldersWithTasks(store);
  saveEachChange(store, stored);
  return store;
}
