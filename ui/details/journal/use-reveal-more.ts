import { useEffect, useRef } from 'preact/hooks';

/**
 * A marker placed after a long list: while `active`, `reveal` is called when the marker is within a
 * screen or so of the visible part of the page, so the list grows as the user scrolls towards its
 * end. The marker is looked at again each time `drawn` (how much of the list is drawn) changes.
 * Without IntersectionObserver, `reveal` is called at once.
 */
export function useRevealMore(active: boolean, drawn: number, reveal: () => void) {
  const marker = useRef<HTMLDivElement>(null);
  const revealRef = useRef(reveal);
  revealRef.current = reveal;
  useEffect(() => {
    if (!active) return;
    if (typeof IntersectionObserver === 'undefined') {
      revealRef.current();
      return;
    }
    const observer = new IntersectionObserver((seen) => seen.some((entry) => entry.isIntersecting) && revealRef.current(), {
      rootMargin: '800px 0px',
    });
    if (marker.current) observer.observe(marker.current);
    return () => observer.disconnect();
  }, [active, drawn]);
  return marker;
}
