// Draws only the rows of a long table that are near the visible part of its scrolling area. Every
// row has the same height, so the rows above and below are stood for by two spacers.
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { followScrolling, usePainted } from './visible-part';

export const ROW_HEIGHT = 41;
const MIN_ROWS = 60;   // shorter tables are drawn whole
const OVERSCAN = 8;    // rows drawn beyond each edge of the visible part
const STEP = 8;        // the window moves by this many rows, so small scrolls redraw nothing
const ABOVE_ROWS = 200; // about what the top bar, the content header and the table header take

export interface RowWindow {
  bodyRef: { current: HTMLTableSectionElement | null };
  start: number;
  end: number;
  before: number; // height of the rows above the window
  after: number;  // height of the rows below it
}

// The view area of the root scrolls the table; outside it (in tests), the nearest scrolling ancestor.
function scrollParent(element: HTMLElement): HTMLElement {
  const viewArea = element.closest<HTMLElement>('.content-view');
  if (viewArea) return viewArea;
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === 'auto' || overflowY === 'scroll') return node;
  }
  return document.documentElement;
}

export function useRowWindow(count: number): RowWindow {
  const bodyRef = useRef<HTMLTableSectionElement>(null);
  // A first guess from the window's height less the bars above the table, rather short than long: the
  // measure before the first paint adds what is missing, and rows drawn for nothing would cost as much.
  const [view, setView] = useState(() => ({ first: 0, span: Math.ceil(Math.max(0, innerHeight - ABOVE_ROWS) / ROW_HEIGHT) }));
  const windowed = count > MIN_ROWS;
  const painted = usePainted(windowed);

  useLayoutEffect(() => {
    const body = bodyRef.current;
    if (!windowed || !body) return;
    const scroller = scrollParent(body);
    const update = () => {
      const hidden = Math.max(0, scroller.getBoundingClientRect().top - body.getBoundingClientRect().top);
      const first = Math.floor(hidden / ROW_HEIGHT / STEP) * STEP;
      const span = Math.ceil(scroller.clientHeight / ROW_HEIGHT);
      setView((v) => (v.first === first && v.span === span ? v : { first, span }));
    };
    return followScrolling(scroller, update);
  }, [windowed, count]); // a shorter list may leave the old position past its end: measure again

  if (!windowed) return { bodyRef, start: 0, end: count, before: 0, after: 0 };
  // The first drawing holds only the rows in sight; the step and the overscan follow once it is painted.
  const overscan = painted ? OVERSCAN : 0;
  const start = Math.min(Math.max(0, view.first - overscan), count);
  const end = Math.min(count, view.first + view.span + (painted ? STEP + overscan : 1));
  return { bodyRef, start, end, before: start * ROW_HEIGHT, after: (count - end) * ROW_HEIGHT };
}
