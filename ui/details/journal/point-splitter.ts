// Turns the text typed in the session composer into points: one point per line, with at most one
// list marker ("-", "*", "•", or "12." / "12)") taken off the front, blank lines dropped.

const LIST_MARKER = /^\s*(?:[-*•]|\d+[.)])\s*/;

export function splitPoints(text: string): string[] {
  const points: string[] = [];
  for (const line of text.split('\n')) {
    const point = line.replace(LIST_MARKER, '').trim();
    if (point) points.push(point);
  }
  return points;
}
