// The views' binding to the store: `useSelect(selector)` gives the selector's value on the current
// document and redraws the component when, after a change, the selector gives a different object
// (identity, not a deep comparison). Selectors pick existing parts of the document, e.g.
// `useSelect((d) => d.tasks)` or `useSelect((d) => d.settings.theme)`.
import { useLayoutEffect, useReducer, useRef } from 'preact/hooks';
import type { VelmoraDocument } from './document';
import { getDocument, subscribe } from './store';

export function useSelect<T>(selector: (document: VelmoraDocument) => T): T {
  const [, redraw] = useReducer((count: number) => count + 1, 0);
  const value = selector(getDocument());
  const latest = useRef({ selector, value });
  latest.current = { selector, value };

  useLayoutEffect(() => {
    const check = () => {
      if (!Object.is(latest.current.selector(getDocument()), latest.current.value)) redraw(0);
    };
    const unsubscribe = subscribe(check);
    check(); // a change may have come between the render and this subscription
    return unsubscribe;
  }, []);

  return value;
}

export const selectDocument = useSelect;
