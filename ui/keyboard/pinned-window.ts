// A windowed list draws the items near the visible part only. The tab stop is drawn too, in its place
// between the gaps, so that scrolling away neither destroys the focused item nor takes the view out
// of the Tab order.

export type WindowPart = { gap: number; key: string } | { from: number; to: number; key: string };

// The drawn ranges [from, to) and the gaps (in items) around them, top to bottom.
export function partsWithPinned(start: number, end: number, count: number, pinned: number): WindowPart[] {
  const parts: WindowPart[] = [];
  const gap = (items: number, key: string) => {
    if (items > 0) parts.push({ gap: items, key });
  };
  const items = (from: number, to: number, key: string) => {
    if (to > from) parts.push({ from, to, key });
  };
  if (pinned >= 0 && pinned < start) {
    gap(pinned, 'gap-pinned');
    items(pinned, pinned + 1, 'pinned');
    gap(start - pinned - 1, 'gap-before');
  } else {
    gap(start, 'gap-before');
  }
  items(start, end, 'window');
  if (pinned >= end && pinned < count) {
    gap(pinned - end, 'gap-after');
    items(pinned, pinned + 1, 'pinned');
    gap(count - pinned - 1, 'gap-pinned');
  } else {
    gap(count - end, 'gap-after');
  }
  return parts;
}
