// What a save sends the host: against the last document the host kept from this page (its base), only the
// pieces that changed. The serialiser gives a piece that did not change as the very same string as last time,
// found here at its place in the base, or at its place counted from the end (pieces before it were added or
// removed); a number in the parts stands for the base's piece at that place.
import { documentChannel } from '../host/bridge';
import type { DocumentAnswer, SaveNotice, SentDocument } from '../host/host';

// The document the host keeps as the base of the next: its name for it, and its pieces.
export interface Base {
  id: number;
  pieces: readonly string[];
}

// The last document the host kept from this page. None at first (a page just loaded, a host just started),
// and none after a save that failed: the next save then sends the whole document.
let base: Base | null = null;

// Posting a message copies its text on the page's thread:
// more new text than this goes in several messages, between which the page takes its input.
const MESSAGE_TEXT = 1 << 21;

// Sends the document `pieces` make and gives what the host had to tell about it.
export async function sendDocument(pieces: readonly string[]): Promise<SaveNotice | null> {
  const answer = documentChannel.keepsBase
    ? await sendChanges(pieces)
    : await documentChannel.send(sentAgainst(null, pieces));
  return (answer.value ?? null) as SaveNotice | null;
}

// Only what changed since the base, or the whole document when the host no longer holds that base.
async function sendChanges(pieces: readonly string[]): Promise<DocumentAnswer> {
  const against = base;
  base = null;
  textSent = 0;
  const sent = sentAgainst(against, pieces);
  let answer = newTextLength(sent) > MESSAGE_TEXT ? await sendInParts(pieces, against) : await send(sent);
  if (answer.resend && against) answer = await sendInParts(pieces);
  if (answer.resend) throw 'Appel invalide';
  if (typeof answer.document === 'number') base = { id: answer.document, pieces };
  markTextSent('velmora:save-sent');
  return answer;
}

// Priming the host with the document before the first save, in idle time, spares that save the whole text.
// Smaller messages than a save's: each one's copy holds up the page's input.
const PRIMING_TEXT = 1 << 19;

// Sends the host, as a base it keeps without writing, the next pieces of `pieces` after those it holds.
// False once there is no more to send: the host holds them all, or a save stored another document since,
// or the host refused (the next save then goes whole). Call it between saves (see prime-host.ts).
export async function primeHost(pieces: readonly string[]): Promise<boolean> {
  if (!documentChannel.keepsBase) return false;
  const against = base;
  const start = commonStart(against, pieces);
  if (start >= pieces.length || start < (against?.pieces.length ?? 0)) return false;
  const part = pieces.slice(0, batchEnd(pieces, start, PRIMING_TEXT));
  base = null;
  const answer = await send(sentAgainst(against, part, true));
  if (typeof answer.document !== 'number') return false;
  base = { id: answer.document, pieces: part };
  if (part.length < pieces.length) return true;
  markTextSent('velmora:base-handed');
  return false;
}

// How much new text the last save sent, and how much primed the host before the first: the program's tests
// and benchmarks read them from the marks "velmora:save-sent" and "velmora:base-handed" (one entry each),
// beside when the last message had been posted (performance.now()).
let textSent = 0;
let posted = 0;

function send(sent: SentDocument): Promise<DocumentAnswer> {
  textSent += newTextLength(sent);
  const answer = documentChannel.send(sent);
  posted = performance.now();
  return answer;
}

function markTextSent(name: 'velmora:save-sent' | 'velmora:base-handed'): void {
  const text = textSent;
  textSent = 0;
  if (typeof performance?.mark !== 'function') return;
  performance.clearMarks(name);
  performance.mark(name, { detail: { text, posted } });
}

// The whole document, in messages of some MESSAGE_TEXT code units: each adds pieces to the one the host
// kept from the message before, and only the last is written. The first refers to `against` for the pieces
// the document begins with (those the host was primed with before the first save, see primeHost).
async function sendInParts(pieces: readonly string[], against: Base | null = null): Promise<DocumentAnswer> {
  let kept = against;
  for (let end = commonStart(against, pieces); ;) {
    end = batchEnd(pieces, end, MESSAGE_TEXT);
    const last = end >= pieces.length;
    const part = last ? pieces : pieces.slice(0, end);
    const answer = await send(sentAgainst(kept, part, !last));
    if (last || typeof answer.document !== 'number') return answer;
    kept = { id: answer.document, pieces: part };
  }
}

// The document `pieces` make, as parts against `against`.
export function sentAgainst(against: Base | null, pieces: readonly string[], keep = false): SentDocument {
  const before = against?.pieces ?? [];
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
  return { base: against?.id, parts, length, keep };
}

// The text of the parts that are not places in the base, in UTF-16 code units.
function newTextLength(sent: SentDocument): number {
  let length = 0;
  for (const part of sent.parts) if (typeof part === 'string') length += part.length;
  return length;
}

// How far into `pieces`, from `start`, one message of at most `budget` code units of text reaches (at least
// one piece further).
function batchEnd(pieces: readonly string[], start: number, budget: number): number {
  let end = start;
  let size = 0;
  while (end < pieces.length && (end === start || size + pieces[end].length <= budget)) size += pieces[end++].length;
  return end;
}

// How many pieces `pieces` begins with that are the base's own, in its first places.
function commonStart(against: Base | null, pieces: readonly string[]): number {
  const before = against?.pieces ?? [];
  let count = 0;
  while (count < before.length && count < pieces.length && before[count] === pieces[count]) count++;
  return count;
}
