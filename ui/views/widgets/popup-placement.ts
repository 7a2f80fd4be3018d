// Where the themed popups (drop-down lists, calendar) sit and what closes them. They are fixed to the
// window, so no scrolling area or table cell around their anchor can cut them off.
import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';

const GAP = 4; // px between the anchor and the popup

/** Puts a popup under its anchor, or above it when the window has no room below. */
export function usePlacement(box: RefObject<HTMLElement>, anchor: RefObject<HTMLElement>) {
  useLayoutEffect(() => {
    const el = box.current;
    const at = anchor.current?.getBoundingClientRect();
    if (!el || !at) return;
    el.style.minWidth = `${Math.round(at.width)}px`;
    const height = el.offsetHeight;
    const below = at.bottom + GAP + height <= window.innerHeight || at.top - GAP - height < 0;
    el.style.top = `${Math.round(below ? at.bottom + GAP : at.top - GAP - height)}px`;
    el.style.left = `${Math.round(Math.max(8, Math.min(at.left, window.innerWidth - el.offsetWidth - 8)))}px`;
  }, []);
}

/** A press outside the popup and its anchor, a scroll outside the popup or a resize closes it. */
export function useOutsideClose(box: RefObject<HTMLElement>, anchor: RefObject<HTMLElement>, close: () => void) {
  const latest = useRef(close);
  latest.current = close;
  useEffect(() => {
    const outside = (target: EventTarget | null) =>
      !(target instanceof Node) || !(box.current?.contains(target) || anchor.current?.contains(target));
    const onPress = (event: Event) => {
      if (outside(event.target)) latest.current();
    };
    const onScroll = (event: Event) => {
      if (!(event.target instanceof Node && box.current?.contains(event.target))) latest.current();
    };
    const onResize = () => latest.current();
    window.addEventListener('mousedown', onPress, true);
    window.addEventListener('scroll', onScroll, true);
    window.addEventListener('resize', onResize);
    return () => {
      window.removeEventListener('mousedown', onPress, true);
      window.removeEventListener('scroll', onScroll, true);
      window.removeEventListener('resize', onResize);
    };
  }, []);
}
