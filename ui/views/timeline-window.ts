// The timeline's rows all have the same height, so only those near the visible part of the chart are
// drawn; two spacers stand for the rows above and below.
import { useLayoutEffect, useState } from 'preact/hooks';
import { followScrolling, usePainted } from './visible-part';

export const ROW_HEIGHT = 40;
const HEADER_HEIGHT = 48;  // the two strips of the scale above the first row
const MIN_ROWS = 150;      // shorter charts are drawn whole
const OVERSCAN = 20;       // rows drawn beyond each edge of the visible part
const STEP = 10;           // the window moves by this many rows, so small scrolls redraw nothing
const ABOVE_ROWS = 230;    // about what the top bar, the content header and the scale take

export interface RowWindow {
  start: number;
  end: number;
  before: number; // height of the rows above the window
  after: number;  // height of the rows below it
}

export function useRowWindow(scroller: { current: HTMLElement | null }, count: number): RowWindow {
  // A first guess from the window's height less what lies above the rows, rather short than long: the
  // measure before the first paint adds what is missing, and rows drawn for nothing would cost as much.
  const [view, setView] = useState(() => ({ first: 0, span: Math.ceil(Math.max(0, innerHeight - ABOVE_ROWS) / ROW_HEIGHT) }));
  const windowed = count > MIN_ROWS;
  const painted = usePainted(windowed);

  useLayoutEffect(() => {
    const area = scroller.current;
    if (!windowed || !area) return;
    const update = () => {
      const first = Math.floor(Math.max(0, area.scrollTop - HEADER_HEIGHT) / ROW_HEIGHT / STEP) * STEP;
      const span = Math.ceil(area.clientHeight / ROW_HEIGHT);
      setView((v) => (v.first === first && v.span === span ? v : { first, span }));
    };
    return followScrolling(area, update);
  }, [windowed]);

  if (!windowed) return { start: 0, end: count, before: 0, after: 0 };
  // The first drawing holds only the rows in sight; the step and the overscan follow once it is painted.
  const overscan = painted ? OVERSCAN : 0;
  const start = Math.min(Math.max(0, view.first - overscan), count);
  const end = Math.min(count, view.first + view.span + (painted ? STEP + overscan : 1));
  return { start, end, before: start * ROW_HEIGHT, after: (count - end) * ROW_HEIGHT };
}

const MIN_COLUMNS = 120;    // shorter axes draw every day cell
const COLUMN_OVERSCAN = 40; // day cells drawn beyond each side of the visible part
const COLUMN_STEP = 20;

/** The day cells of the scale near the visible part of a long axis (a date years away makes one). */
export function useColumnWindow(scroller: { current: HTMLElement | null }, days: number, dayWidth: number, labelWidth: number) {
  const [view, setView] = useState(() => ({ first: 0, span: Math.ceil(innerWidth / dayWidth) }));
  const windowed = days > MIN_COLUMNS;
  const painted = usePainted(windowed);

  useLayoutEffect(() => {
    const area = scroller.current;
    if (!windowed || !area) return;
    const update = () => {
      const first = Math.floor(area.scrollLeft / dayWidth / COLUMN_STEP) * COLUMN_STEP;
      const span = Math.ceil(Math.max(0, area.clientWidth - labelWidth) / dayWidth);
      setView((v) => (v.first === first && v.span === span ? v : { first, span }));
    };
    return followScrolling(area, update);
  }, [windowed]);

  if (!windowed) return { from: 0, to: days };
  const overscan = painted ? COLUMN_OVERSCAN : 0;
  return {
    from: Math.min(Math.max(0, view.first - overscan), days),
    to: Math.min(days, view.first + view.span + (painted ? COLUMN_STEP + overscan : 1)),
  };
}
