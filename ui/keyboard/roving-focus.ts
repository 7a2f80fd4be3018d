// Roving focus: the items of a view (rows, cards, journal rows) form one Tab stop. One listener on the
// view's container handles the arrow keys for all of them, so the items themselves carry no handler.
import { useCallback, useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { ItemIds } from './item-ids';

// Marks an element as an item of its view; the value is the item's id.
export const NAV_ATTRIBUTE = 'data-nav-id';

// What a key does to the focused item: the id of the item to focus next, `true` when the view did the
// job itself (the focus stays), or `null` when the key is not the view's.
export type KeyOutcome = string | true | null;

export interface RovingOptions {
  // Every item of the view in reading order, drawn or not (windowed views draw only some).
  ids: ItemIds;
  // The item that is the Tab stop while the user has not moved the focus yet (the selected task).
  preferred: string | null;
  onKey: (event: KeyboardEvent, id: string) => KeyOutcome;
}

export interface RovingFocus {
  // The one item with tab index 0; windowed views keep it drawn so that it stays reachable.
  tabStop: string | null;
  // Listeners for the view's container.
  containerProps: {
    onKeyDown: (event: KeyboardEvent) => void;
    onPointerDown: () => void;
    onFocusIn: (event: FocusEvent) => void;
    onFocusOut: (event: FocusEvent) => void;
  };
}

export function itemElement(container: ParentNode, id: string): HTMLElement | null {
  return container.querySelector<HTMLElement>(`[${NAV_ATTRIBUTE}="${id.replace(/["\\]/g, '\\$&')}"]`);
}

function navIdOf(element: Element): string | null {
  return element.getAttribute(NAV_ATTRIBUTE);
}

// The id of the item of `root` that holds `element`, or null.
function itemIdOf(root: Element, element: Element | null): string | null {
  const item = element?.closest(`[${NAV_ATTRIBUTE}]`);
  return item && root.contains(item) ? navIdOf(item) : null;
}

// The last focused item while the view still has it, else the preferred one, else the first.
function tabStopOf(ids: ItemIds, active: string | null, preferred: string | null): string | null {
  if (active !== null && ids.indexOf(active) >= 0) return active;
  if (preferred !== null && ids.indexOf(preferred) >= 0) return preferred;
  return ids.at(0) ?? null;
}

// A table row wider than its view would scroll it sideways to its start: its first cell keeps the view still.
function show(element: HTMLElement) {
  if (document.activeElement !== element) element.focus({ preventScroll: true });
  const target = element instanceof HTMLTableRowElement ? (element.cells[0] ?? element) : element;
  target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

export function useRovingFocus(
  container: { current: HTMLElement | null },
  { ids, preferred, onKey }: RovingOptions,
): RovingFocus {
  const [active, setActive] = useState<string | null>(null);
  const pending = useRef<string | null>(null);
  const latest = useRef(onKey);
  latest.current = onKey;

  const tabStop = tabStopOf(ids, active, preferred);

  // Moves the focus to an item, now or once it is drawn.
  const focusItem = useCallback(
    (id: string) => {
      setActive(id);
      const element = container.current && itemElement(container.current, id);
      if (element) show(element);
      // Drawn later (windowed views draw the new tab stop), or redrawn elsewhere after a move.
      pending.current = id;
    },
    [container],
  );

  // After each drawing: an item asked for is focused once it is there, unless the user has put the focus
  // somewhere else meanwhile (a field outside the view). An item that had the focus and was moved by the
  // drawing (an undo putting a row back) gets it back.
  const hadFocus = useRef<string | null>(null);
  useLayoutEffect(() => {
    const root = container.current;
    if (!root) return;
    const focused = document.activeElement;
    const lost = !focused || focused === document.body || !focused.isConnected;
    if (pending.current === null && lost) pending.current = hadFocus.current;
    const element = pending.current !== null ? itemElement(root, pending.current) : null;
    if (element) {
      pending.current = null;
      if (lost || root.contains(focused)) show(element);
    }
    hadFocus.current = itemIdOf(root, document.activeElement);
  });

  const onKeyDown = useCallback(
    (event: KeyboardEvent) => {
      const item = event.target as Element;
      // Keys aimed at a control inside an item (a picker, a field) are that control's.
      const id = navIdOf(item);
      if (id === null || event.defaultPrevented) return;
      const outcome = latest.current(event, id);
      if (outcome === null) return;
      event.preventDefault();
      event.stopPropagation();
      if (typeof outcome === 'string') focusItem(outcome);
      else pending.current = id; // the item may be redrawn elsewhere (a move): keep the focus on it
    },
    [focusItem],
  );

  // An item focused from the keyboard becomes the tab stop. One focused by a press of the pointer leaves
  // the choice to the selection that the click makes: the view is drawn once for the click, not twice.
  const pressed = useRef(false);
  const onPointerDown = useCallback(() => {
    pressed.current = true;
    setTimeout(() => (pressed.current = false)); // a press on no item focuses nothing here
  }, []);
  const onFocusIn = useCallback(
    (event: FocusEvent) => {
      const id = container.current ? itemIdOf(container.current, event.target as Element) : null;
      hadFocus.current = id;
      if (id !== null) setActive(pressed.current ? null : id);
      pressed.current = false;
    },
    [container],
  );

  // The focus left the view. When a drawing moved the focused item, that drawing's effect above runs before
  // this check and puts the focus back; when the user sent it elsewhere (Tab, a click), it is no longer
  // the view's to give back.
  const onFocusOut = useCallback(() => {
    queueMicrotask(() => {
      const focused = document.activeElement;
      if (!(focused && container.current?.contains(focused))) hadFocus.current = null;
    });
  }, [container]);

  return { tabStop, containerProps: { onKeyDown, onPointerDown, onFocusIn, onFocusOut } };
}
