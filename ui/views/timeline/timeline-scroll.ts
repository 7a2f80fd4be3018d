// Where the timeline's chart scrolls on its own: the selected bar with today beside it, the first bar of a
// search, today on request.
import { useLayoutEffect } from 'preact/hooks';
import { barBox, DAY_WIDTH, initialScroll, LABEL_WIDTH, type PlannedEntry } from './timeline-geometry';

// A stretch of the track, in pixels from its left edge.
export interface Span {
  from: number;
  to: number;
}

// The scroll position nearest to `current` that shows the spans in a track view `seen` pixels wide, a day's
// margin on each side. The first spans come first: one that cannot be shown with those before it is left
// out, and one wider than the view is shown from its start.
export function scrollShowing(current: number, seen: number, spans: readonly Span[], margin = DAY_WIDTH): number {
  const room = Math.max(0, seen - 2 * margin);
  let low = 0;
  let high = Infinity;
  for (const { from, to } of spans) {
    const end = Math.min(to, from + room);
    const nextLow = Math.max(low, end + margin - seen);
    const nextHigh = Math.min(high, Math.max(0, from - margin));
    if (nextLow > nextHigh) continue;
    low = nextLow;
    high = nextHigh;
  }
  return Math.min(Math.max(current, low), high);
}

export function barSpan(entry: PlannedEntry, start: number): Span {
  const { left, width } = barBox(entry.s, entry.e, start);
  return { from: left, to: left + width };
}

export function daySpan(day: number, start: number): Span {
  const from = (day - start) * DAY_WIDTH;
  return { from, to: from + DAY_WIDTH };
}

const NEAR_DAYS = 3; // of a selected bar, the days nearest to today that must show beside it

// What a selection keeps in sight, the first first: the bar's days nearest to today, today, then the
// whole bar where there is room for it too.
export function selectionSpans(entry: PlannedEntry, start: number, today: number): Span[] {
  const bar = barSpan(entry, start);
  const day = daySpan(today, start);
  const near = NEAR_DAYS * DAY_WIDTH;
  let nearest: Span;
  if (bar.to <= day.from) nearest = { from: Math.max(bar.from, bar.to - near), to: bar.to };
  else if (bar.from >= day.to) nearest = { from: bar.from, to: Math.min(bar.to, bar.from + near) };
  else nearest = day; // today lies on the bar
  return [nearest, day, bar];
}

function showSpans(area: HTMLElement, spans: readonly Span[]) {
  const seen = area.clientWidth - LABEL_WIDTH;
  const left = scrollShowing(area.scrollLeft, seen, spans);
  if (left !== area.scrollLeft) area.scrollLeft = left;
}

export interface ChartFocus {
  planned: readonly PlannedEntry[];
  start: number;
  today: number;
  selectedId: string | null;
  flat: boolean; // a search is on
}

// Keeps in sight, in the part of the window the details panel leaves: the selected bar and today when
// a task is selected, the first bar in row order when a search changes its first match.
export function useChartFocus(scroller: { current: HTMLElement | null }, focus: ChartFocus) {
  const { planned, start, today, selectedId, flat } = focus;
  const selected = selectedId === null ? undefined : planned.find((entry) => entry.task.id === selectedId);
  useLayoutEffect(() => {
    if (scroller.current && selected) showSpans(scroller.current, selectionSpans(selected, start, today));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- on a new selection, not on every change of the data
  }, [selectedId, selected !== undefined]);

  const firstMatch = flat && planned.length > 0 ? planned[0] : undefined;
  useLayoutEffect(() => {
    const area = scroller.current;
    if (!area || !firstMatch) return;
    area.scrollTop = 0;
    showSpans(area, [barSpan(firstMatch, start)]);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- when the first match becomes another task
  }, [firstMatch?.task.id]);
}

// Today's column a third of the way into the chart, as when the timeline opens.
export function scrollToToday(area: HTMLElement, today: number, start: number) {
  area.scrollTo({ left: initialScroll(today, start, area.clientWidth), behavior: 'smooth' });
}
