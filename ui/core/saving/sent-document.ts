// What a save sends the host: against the last document the host stored from this page (its base), only
// the pieces that changed. The serialiser gives a piece that did not change as the very same string as last
// time, found here at its place in the base, or at its place counted from the end (pieces before it were
// added or removed); a number in the parts stands for the base's piece at that place.

export interface StoredBase {
  id: number; // the host's name for it
  pieces: readonly string[];
}

export interface DocumentParts {
  parts: (string | number)[];
  length: number; // of the whole text, in UTF-16 code units: the host checks its rebuilt text against it
}

// The text of the parts that are not places in the base, in UTF-16 code units.
export function newTextLength(sent: DocumentParts): number {
  let length = 0;
  for (const part of sent.parts) if (typeof part === 'string') length += part.length;
  return length;
}

// How far into `pieces`, from `start`, one message of at most `budget` code units of text reaches (at least
// one piece further).
export function batchEnd(pieces: readonly string[], start: number, budget: number): number {
  let end = start;
  let size = 0;
  while (end < pieces.length && (end === start || size + pieces[end].length <= budget)) size += pieces[end++].length;
  return end;
}

export function partsSince(base: StoredBase | null, pieces: readonly string[]): DocumentParts {
  const before = base?.pieces ?? [];
  const shift = before.length - pieces.length;
  const parts: (string | number)[] = new Array(pieces.length);
  let length = 0;
  for (let i = 0; i < pieces.length; i++) {
    const piece = pieces[i];
    length += piece.length;
    if (before[i] === piece) parts[i] = i;
    else if (i + shift >= 0 && before[i + shift] === piece) parts[i] = i + shift;
    else parts[i] = piece;
  }
  return { parts, length };
}
