// The details panel gives the focus back to the item it was opened from (a row, a card) when it closes
// with the focus inside it, for example by Escape or its close button. The panel itself takes the
// focus (tab index -1) when it is replaced by another task's while the focus was in it.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { itemElement, NAV_ATTRIBUTE } from '../../keyboard/roving-focus';

interface Opener {
  element: HTMLElement;
  itemId: string | null; // to find the item again should its element have been drawn anew
}

function focusedOpener(): Opener | null {
  const focused = document.activeElement;
  if (!(focused instanceof HTMLElement) || focused === document.body) return null;
  const item = focused.closest<HTMLElement>(`[${NAV_ATTRIBUTE}]`);
  return item ? { element: item, itemId: item.getAttribute(NAV_ATTRIBUTE) } : { element: focused, itemId: null };
}

function focusLost(): boolean {
  const focused = document.activeElement;
  return !focused || focused === document.body || !focused.isConnected;
}

// `shownId`: the task whose panel is on screen, or null.
export function usePanelFocusReturn(shownId: string | null) {
  const opener = useRef<Opener | null>(null);
  const wasShown = useRef(false);
  const shown = shownId !== null;
  // Taken while drawing, before the panel exists: what has the focus then is what opened it.
  if (shown && !wasShown.current) opener.current = focusedOpener();

  const lastId = useRef<string | null>(null);
  useLayoutEffect(() => {
    const closed = wasShown.current && !shown;
    const replaced = lastId.current !== null && shownId !== null && lastId.current !== shownId;
    wasShown.current = shown;
    lastId.current = shownId;
    // Another task chosen from inside the panel (a crumb, a sub-task): the focus that was in the old panel
    // goes to the new one, from where Tab goes on and Escape closes.
    if (replaced && focusLost()) document.querySelector<HTMLElement>('aside.details')?.focus({ preventScroll: true });
    if (!closed) return;
    const from = opener.current;
    opener.current = null;
    if (!from || !focusLost()) return; // the focus is elsewhere on purpose
    const target = from.element.isConnected
      ? from.element
      : from.itemId !== null
        ? itemElement(document, from.itemId)
        : null;
    target?.focus({ preventScroll: true });
    target?.scrollIntoView({ block: 'nearest' });
  }, [shownId, shown]);
}
