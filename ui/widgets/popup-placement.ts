// Where the themed popups (drop-down lists, calendar) sit and what closes them. They are fixed to the
// window, so no scrolling area or table cell around their anchor can cut them off.
import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';

const GAP = 4; // px between the anchor and the popup

// Puts a popup under its anchor, or above it when the window has no room below, and keeps it there
// while anything around scrolls, the window is resized or an entrance animation (the details panel's
// slide) moves the anchor. A popup whose anchor has left the window closes. A popup kept built while closed
// (`open` false) is left where it is.
export function usePlacement(
  box: RefObject<HTMLElement>,
  anchor: RefObject<HTMLElement>,
  close: () => void,
  open = true,
) {
  const latest = useRef(close);
  latest.current = close;
  useLayoutEffect(() => {
    if (!open) return;
    const place = () => {
      const el = box.current;
      const at = anchor.current?.getBoundingClientRect();
      if (!el || !at) return;
      if (at.bottom < 0 || at.top > window.innerHeight) {
        latest.current();
        return;
      }
      el.style.minWidth = `${Math.round(at.width)}px`;
      const height = el.offsetHeight;
      const below = at.bottom + GAP + height <= window.innerHeight || at.top - GAP - height < 0;
      el.style.top = `${Math.round(below ? at.bottom + GAP : at.top - GAP - height)}px`;
      el.style.left = `${Math.round(Math.max(8, Math.min(at.left, window.innerWidth - el.offsetWidth - 8)))}px`;
    };
    let frame = 0;
    const later = (event: Event) => {
      if (event.target instanceof Node && box.current?.contains(event.target)) return; // its own list scrolling
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(place);
    };
    place();
    window.addEventListener('scroll', later, true);
    window.addEventListener('resize', later);
    window.addEventListener('animationend', later, true);
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener('scroll', later, true);
      window.removeEventListener('resize', later);
      window.removeEventListener('animationend', later, true);
    };
  }, [open, box, anchor]);
}

// A mouse press outside the popup and its anchor closes it, while it is open.
export function useOutsideClose(
  box: RefObject<HTMLElement>,
  anchor: RefObject<HTMLElement>,
  close: () => void,
  open = true,
) {
  const latest = useRef(close);
  latest.current = close;
  useEffect(() => {
    if (!open) return;
    const onPress = (event: Event) => {
      const target = event.target;
      if (!(target instanceof Node) || !(box.current?.contains(target) || anchor.current?.contains(target)))
        latest.current();
    };
    window.addEventListener('mousedown', onPress, true);
    return () => window.removeEventListener('mousedown', onPress, true);
  }, [open, box, anchor]);
}

// Keys typed in a popup are its own; only Tab travels on, to move the focus.
export function keepKeys(event: KeyboardEvent) {
  if (event.key !== 'Tab') event.stopPropagation();
}
