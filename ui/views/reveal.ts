// Long lists are drawn in steps: the first items at once, the next ones as the user scrolls towards the
// end of what is drawn. A marker element after the last drawn item tells when to draw more, so a board
// column or the groups view of 10,000 tasks costs only what is on screen or about to be.
import { useLayoutEffect, useRef, useState } from 'preact/hooks';

const PRELOAD_PX = 800; // draw the next step this far before the marker comes into view

export interface Reveal {
  /** How many of the items to draw now. */
  limit: number;
  /** To put on an empty element after the drawn items while some are left (null once all are drawn). */
  marker: { current: HTMLDivElement | null } | null;
}

/**
 * `scroller` names the element that scrolls the list (found from the marker without asking for styles,
 * which would force a layout of the whole page at every step). At least the first `atLeast` items are
 * drawn (the keyboard's focus may go to an item further down).
 */
export function useReveal(total: number, step: number, scroller: (marker: HTMLElement) => Element | null, atLeast = 0): Reveal {
  const [revealed, setRevealed] = useState(step);
  const limit = Math.max(revealed, atLeast);
  const marker = useRef<HTMLDivElement>(null);
  const observable = typeof IntersectionObserver !== 'undefined';
  const more = observable && limit < total;

  useLayoutEffect(() => {
    const element = marker.current;
    if (!more || !element) return;
    // A fresh observer after each step reports at once whether the marker is still near: then one more step.
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setRevealed(limit + step);
      },
      { root: scroller(element), rootMargin: `0px 0px ${PRELOAD_PX}px 0px` },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [more, limit, step]);

  return { limit: observable ? Math.min(limit, total) : total, marker: more ? marker : null };
}
