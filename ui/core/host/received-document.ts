// The receiving end of the document channel, as the program's host has it: it keeps the last document sent,
// as its pieces, and rebuilds each next one from its new text and the places of the pieces kept. The
// browser's host and the tests' fake native side receive documents this way, so that the page's side of the
// channel is the same whatever stands behind it.
import type { DocumentAnswer, SentDocument } from './host';

export class ReceivedDocument {
  private pieces: readonly string[] = [];
  private id: number | undefined;
  private nextId = 1;

  // The id of the document now kept; undefined when `sent` could not be rebuilt exactly, after which nothing
  // is kept and the next document must come whole.
  keep(sent: SentDocument): number | undefined {
    const pieces = this.piecesOf(sent);
    if (pieces !== undefined && textLength(pieces) === sent.length) {
      this.pieces = pieces;
      this.id = this.nextId++;
      return this.id;
    }
    this.forget();
    return undefined;
  }

  // As a host does that restarted or stored a text from elsewhere: the next document must come whole.
  forget(): void {
    this.pieces = [];
    this.id = undefined;
  }

  text(): string {
    return this.pieces.join('');
  }

  private piecesOf(sent: SentDocument): string[] | undefined {
    if (sent.base !== undefined && sent.base !== this.id) return undefined;
    const pieces: string[] = [];
    for (const part of sent.parts) {
      if (typeof part === 'string') pieces.push(part);
      else if (sent.base !== undefined && Number.isInteger(part) && part >= 0 && part < this.pieces.length) {
        pieces.push(this.pieces[part]);
      } else return undefined;
    }
    return pieces;
  }
}

// Answers a document as the host does: kept only, or rebuilt and written by `write`, whose value is the
// answer's; a document sent against a base it cannot be rebuilt from asks for a resend, a whole one that
// cannot fails with "Appel invalide".
export async function answerSent(
  received: ReceivedDocument,
  sent: SentDocument,
  write: (text: string) => unknown,
): Promise<DocumentAnswer> {
  const id = received.keep(sent);
  if (id === undefined) {
    if (sent.base === undefined) throw 'Appel invalide';
    return { resend: true };
  }
  if (sent.keep) return { value: null, document: id };
  return { value: (await write(received.text())) ?? null, document: id };
}

function textLength(pieces: readonly string[]): number {
  let length = 0;
  for (const piece of pieces) length += piece.length;
  return length;
}
