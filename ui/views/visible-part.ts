// What the windowed views share to draw only what is near the visible part of a scrolling area.
import { useEffect, useState } from 'preact/hooks';

/** Calls `update` now and at each scroll and resize of `area`; gives what stops it. */
export function followScrolling(area: HTMLElement, update: () => void): () => void {
  update();
  area.addEventListener('scroll', update, { passive: true });
  const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(update);
  resize?.observe(area);
  return () => {
    area.removeEventListener('scroll', update);
    resize?.disconnect();
  };
}

/** False for the first drawing of a windowed view, which holds only what is seen; the rest follows once painted. */
export function usePainted(windowed: boolean): boolean {
  const [painted, setPainted] = useState(false);
  useEffect(() => {
    if (!windowed || painted) return;
    const frame = requestAnimationFrame(() => setPainted(true));
    return () => cancelAnimationFrame(frame);
  }, [windowed, painted]);
  return painted;
}
