// After a start (or a page reload) the host holds no document of this page to compare a save with, so
// the first save would carry the whole text (25 MB at 50,000 tasks: the "MB text" of bench/core-bench.ts).
// Handing the host the document in idle time, in small kept-only messages between saves, makes that save
// as small as the later ones. Nothing handed this way is ever written: the host only keeps it as the next save's base.
import { primeHost } from '../host/bridge';
import { appendQuietStep } from './save-chain';

// Hands the host `pieces` (the document's text as the serialiser cuts it), one message per quiet step,
// until the host holds them all or a save stored a document of its own. A save asked for meanwhile goes
// first, against as much as the host already holds.
export function primeHostInIdleTime(pieces: readonly string[]): void {
  appendQuietStep(async () => {
    let more = false;
    try {
      more = await primeHost(pieces);
    } catch (failure) {
      console.warn('Base of the first save not handed over:', failure); // that save then goes whole
    }
    if (more) primeHostInIdleTime(pieces);
  });
}
