// A hook that closes a menu on a press outside it.
import type { RefObject } from 'preact';
import { useEffect, useRef } from 'preact/hooks';

// While `open`, a mouse press anywhere outside `anchor` (a menu's button and popover) calls `close`.
export function useOutsideClose(open: boolean, anchor: RefObject<HTMLElement>, close: () => void): void {
  const closeRef = useRef(close);
  closeRef.current = close;
  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!anchor.current?.contains(event.target as Node)) closeRef.current();
    };
    window.addEventListener('mousedown', onPress, true);
    return () => window.removeEventListener('mousedown', onPress, true);
  }, [open, anchor]);
}
