// A view whose items can leave it while one holds the focus (a task done on the page of the day leaves it):
// the focus goes to the item that takes its place, rather than to nowhere (the page's body).
import { useLayoutEffect, useRef } from 'preact/hooks';
import { itemElement, NAV_ATTRIBUTE } from './roving-focus';

export function useFocusInPlace(container: { current: HTMLElement | null }, ids: readonly string[]) {
  const held = useRef<{ id: string; at: number } | null>(null);
  const latestIds = useRef(ids);
  latestIds.current = ids;

  useLayoutEffect(() => {
    const root = container.current;
    if (!root) return;
    const onFocusIn = (event: FocusEvent) => {
      const id = (event.target as Element).closest(`[${NAV_ATTRIBUTE}]`)?.getAttribute(NAV_ATTRIBUTE) ?? null;
      held.current = id === null ? null : { id, at: latestIds.current.indexOf(id) };
    };
    root.addEventListener('focusin', onFocusIn);
    return () => root.removeEventListener('focusin', onFocusIn);
  }, [container]);

  useLayoutEffect(() => {
    const root = container.current;
    const gone = held.current;
    if (!root || !gone || ids.length === 0 || ids.includes(gone.id)) return;
    const focused = document.activeElement;
    if (focused && focused !== document.body && focused.isConnected) return; // the user went elsewhere
    itemElement(root, ids[Math.min(Math.max(gone.at, 0), ids.length - 1)])?.focus();
  }, [container, ids]);
}
