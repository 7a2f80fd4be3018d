// After a start (or a page reload) the host holds no document of this page to compare a save with, so
// the first save would carry the whole text (25 MB at 50,000 tasks: the "MB text" of bench/core-bench.ts).
// Priming the host with the document in idle time, in small kept-only messages between saves, makes that
// save as small as the later ones. Nothing primed is ever written: the host only keeps it as the next save's
// base.
import type { VelmoraDocument } from '../document/document';
import { afterPaint, type Cancel } from '../scheduler';
import { appendQuietStep } from './save-chain';
import { primeHost } from './sent-document';
import { serializeDocumentPieces } from './serialize';

// A hidden window draws no frames, hence the fallback.
const FIRST_PAINT_WAIT = 500;

// The serialiser keeps each task's text from one save to the next; making it once as soon as the first view
// is on screen spares the first save that work, and the text made primes the host with that save's base.
export function primeAfterFirstPaint(document: () => VelmoraDocument): Cancel {
  return afterPaint(() => primeInIdleTime(serializeDocumentPieces(document())), FIRST_PAINT_WAIT);
}

// Primes the host with `pieces` (the document's text as the serialiser cuts it), one message per quiet step,
// until the host holds them all or a save stored a document of its own. A save asked for meanwhile goes
// first, against as much as the host already holds.
export function primeInIdleTime(pieces: readonly string[]): void {
  appendQuietStep(async () => {
    let more = false;
    try {
      more = await primeHost(pieces);
    } catch (failure) {
      console.warn('Base of the first save not primed:', failure); // that save then goes whole
    }
    if (more) primeInIdleTime(pieces);
  });
}
