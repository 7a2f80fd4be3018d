// The one windowing hook: a long run of items of the same size (list rows, timeline rows, the
// timeline's day cells) draws only those near the visible part of its scrolling area, and two spacers
// stand for the items before and after.
import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useState } from 'preact/hooks';

// How one run of items is windowed; a module constant, so the hook's effect keeps its subscription.
export interface WindowAxis {
  // Pixels each item takes along the axis.
  size: number;
  // Shorter runs are drawn whole.
  min: number;
  // Items drawn beyond each edge of the visible part.
  overscan: number;
  // The window moves by this many items, so small scrolls redraw nothing.
  step: number;
  // What the first drawing guesses is seen, before anything is measured (the window's height or width).
  guess: () => number;
  // The area that scrolls the run, from the element holding it (by default that element itself).
  scroller?: (run: HTMLElement) => HTMLElement;
  // Pixels of the run scrolled out before the visible part, and pixels of the area that show the run.
  measure: (area: HTMLElement, run: HTMLElement) => { hidden: number; seen: number };
}

export interface ItemWindow {
  start: number;
  end: number;
  before: number; // pixels of the items before the window
  after: number; // pixels of the items after it
}

export function useWindow(axis: WindowAxis, run: RefObject<HTMLElement>, count: number): ItemWindow {
  const { size, min, overscan, step } = axis;
  // A first guess from the window's size, so the first drawing is usually the right one.
  const [view, setView] = useState(() => ({ first: 0, span: Math.ceil(Math.max(0, axis.guess()) / size) }));
  // A short run is drawn whole once painted; its first drawing too holds only what is seen.
  const painted = usePainted(count > 0);
  const windowed = count > min || !painted;

  useLayoutEffect(() => {
    const element = run.current;
    if (!windowed || !element) return;
    const area = axis.scroller?.(element) ?? element;
    const update = () => {
      const { hidden, seen } = axis.measure(area, element);
      const first = Math.floor(Math.max(0, hidden) / axis.size / axis.step) * axis.step;
      const span = Math.ceil(Math.max(0, seen) / axis.size);
      setView((v) => (v.first === first && v.span === span ? v : { first, span }));
    };
    return followScrolling(area, update);
  }, [axis, run, windowed, count]); // a shorter run may leave the old position past its end: measure again

  if (!windowed) return { start: 0, end: count, before: 0, after: 0 };
  // The first drawing holds only the items in sight; the step and the overscan follow once it is painted.
  const margin = painted ? overscan : 0;
  const start = Math.min(Math.max(0, view.first - margin), count);
  const end = Math.min(count, view.first + view.span + (painted ? step + margin : 1));
  return { start, end, before: start * size, after: (count - end) * size };
}

// Calls `update` now and at each scroll and resize of `area`; gives what stops it.
function followScrolling(area: HTMLElement, update: () => void): () => void {
  update();
  area.addEventListener('scroll', update, { passive: true });
  const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(update);
  resize?.observe(area);
  return () => {
    area.removeEventListener('scroll', update);
    resize?.disconnect();
  };
}

// False for the first drawing of a run, which holds only what is seen; the rest follows once painted. A
// long first drawing may have its effects run before the frame that shows it (their fallback timer), so
// the frame is waited for here, then a task posted from it, which comes after its paint.
function usePainted(active: boolean): boolean {
  const [painted, setPainted] = useState(false);
  useEffect(() => {
    if (!active || painted) return;
    let live = true;
    const frame = requestAnimationFrame(() => afterFrame(() => live && setPainted(true)));
    return () => {
      live = false;
      cancelAnimationFrame(frame);
    };
  }, [active, painted]);
  return painted;
}

// Runs `task` as a task of its own: the one after the frame whose callback posts it.
function afterFrame(task: () => void) {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    task();
  };
  channel.port2.postMessage(null);
}
