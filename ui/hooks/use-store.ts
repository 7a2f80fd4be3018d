// The views' binding to the store: `useSelect(selector)` gives the selector's value on the current
// document and redraws the component when, after a change, the selector gives a different object
// (identity, not a deep comparison). Selectors pick existing parts of the document, e.g.
// `useSelect((d) => d.tasks)` or `useSelect((d) => d.settings.theme)`.
import { useSyncExternalStore } from 'preact/compat';
import type { VelmoraDocument } from '../core/document/document';
import { getDocument, subscribe } from '../core/changes/store';

export function useSelect<T>(selector: (document: VelmoraDocument) => T): T {
  return useSyncExternalStore(subscribe, () => selector(getDocument()));
}
