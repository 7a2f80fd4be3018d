// The one reveal-more hook: long lists are drawn in steps, the first items at once and the next ones as
// the user scrolls towards the end of what is drawn. A marker element after the last drawn item tells
// when to draw more, so a board column, the groups view or a journal of thousands of entries costs only
// what is on screen or about to be.
import { useLayoutEffect, useRef, useState } from 'preact/hooks';

export interface RevealOptions {
  // The element that scrolls the list, found from the marker (by default the page).
  scroller?: (marker: HTMLElement) => Element | null;
  // How far beyond the visible part the marker counts as near.
  margin?: string;
}

// While `active`, `reveal` is called when the marker is near the visible part, so the list grows as
// the user scrolls towards its end. The marker is looked at again each time `drawn` (how much of the
// list is drawn) changes: a fresh observer reports at once whether it is still near, then one more step.
// Without IntersectionObserver, `reveal` is called at once.
export function useRevealMore(active: boolean, drawn: number, reveal: () => void, options: RevealOptions = {}) {
  const marker = useRef<HTMLDivElement>(null);
  const latest = useRef({ reveal, options });
  latest.current = { reveal, options };
  useLayoutEffect(() => {
    if (!active) return;
    if (typeof IntersectionObserver === 'undefined') {
      latest.current.reveal();
      return;
    }
    const element = marker.current;
    if (!element) return;
    const { scroller, margin = '800px 0px' } = latest.current.options;
    const observer = new IntersectionObserver(
      (seen) => seen.some((entry) => entry.isIntersecting) && latest.current.reveal(),
      { root: scroller?.(element) ?? null, rootMargin: margin },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [active, drawn]);
  return marker;
}

export interface Reveal {
  // How many of the items to draw now.
  limit: number;
  // To put on an empty element after the drawn items while some are left (null once all are drawn).
  marker: { current: HTMLDivElement | null } | null;
}

const PRELOAD_PX = 800; // draw the next step this far before the marker comes into view

// `total` items drawn `step` at a time; `scroller` names the element that scrolls the list. At least the
// first `atLeast` items are drawn (the keyboard's focus may go to an item further down).
export function useReveal(
  total: number,
  step: number,
  scroller: (marker: HTMLElement) => Element | null,
  atLeast = 0,
): Reveal {
  const [revealed, setRevealed] = useState(step);
  const limit = Math.max(revealed, atLeast);
  const observable = typeof IntersectionObserver !== 'undefined';
  const more = observable && limit < total;
  const marker = useRevealMore(more, limit, () => setRevealed(limit + step), {
    scroller,
    margin: `0px 0px ${PRELOAD_PX}px 0px`,
  });
  return { limit: observable ? Math.min(limit, total) : total, marker: more ? marker : null };
}
