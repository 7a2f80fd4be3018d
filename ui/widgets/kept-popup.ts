// Popups that stay built once first opened and are only hidden when closed (the calendar, the journal's
// menus; the pickers' lists keep theirs the same way): taking a positioned box out of the page costs
// WebKit a frame's worth of work at the moment of the choice, hiding it with `visibility` next to nothing.
import type { FunctionComponent, RefObject } from 'preact';
import { memo } from 'preact/compat';
import { useCallback, useLayoutEffect, useState } from 'preact/hooks';

// A popup that is not redrawn while it stays closed: hidden, it shows nothing, and it is drawn afresh
// with its props of the moment as it opens.
export function stillWhileClosed<P extends { open: boolean }>(popup: FunctionComponent<P>): FunctionComponent<P> {
  return memo(popup, (before, after) => !before.open && !after.open);
}

// A popup hidden while it holds the focus lets go of it, as one taken out of the page would: hidden, it
// must take no keys.
export function useFocusLeftWhenClosed(box: RefObject<HTMLElement>, open: boolean): void {
  useLayoutEffect(() => {
    const focused = document.activeElement;
    if (!open && focused instanceof HTMLElement && box.current?.contains(focused)) focused.blur();
  }, [open, box]);
}

// Whether a popup is open, and whether it is built: from its first opening on, it stays so.
export function useKeptOpen(): [open: boolean, built: boolean, setOpen: (open: boolean) => void] {
  const [open, setOpenNow] = useState(false);
  const [built, setBuilt] = useState(false);
  const setOpen = useCallback((next: boolean) => {
    setOpenNow(next);
    if (next) setBuilt(true);
  }, []);
  return [open, built, setOpen];
}
