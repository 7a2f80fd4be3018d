// The start-up check that a loaded document can be written back. A document whose text cannot be
// made again (members nested too deep for the serialiser) would load, but none of its changes could
// ever be saved: it is refused like one that cannot be read.
import type { VelmoraDocument } from '../document/document';
import { serializeDocumentPieces } from './serialize';

// Far below the nesting any engine's serialiser gives up at, far above what the program writes (six
// levels). A document within it cannot fail to serialise, so the costly try is only made beyond it.
const SAFE_NESTING = 500;

// Throws what the serialiser throws when the document's text cannot be made.
export function checkWritable(document: VelmoraDocument): void {
  if (!nestedAtMost(document, SAFE_NESTING)) serializeDocumentPieces(document);
}

// Whether no value sits more than `levels` objects or arrays deep inside `value`. Walks what the
// serialiser writes (own enumerable members; inherited ones only make the answer more cautious).
export function nestedAtMost(value: unknown, levels: number): boolean {
  if (typeof value !== 'object' || value === null) return true;
  if (levels === 0) return false;
  if (Array.isArray(value)) {
    for (const element of value) if (!nestedAtMost(element, levels - 1)) return false;
    return true;
  }
  for (const key in value) if (!nestedAtMost((value as Record<string, unknown>)[key], levels - 1)) return false;
  return true;
}
