// A stand-in for the program's native side in tests, installed as `velmoraHost` as the page script is: the
// page takes the program's host over it, so tests run the page's own path to the host. It records every
// command and lets a test decide when and how each completes. Documents come as the program's host takes
// them: rebuilt against the base it keeps (or a resend asked for), written as a `save_data` call whose `json`
// is the rebuilt text, the stored document read as a `load_data` call. Install it with `installFakeHost()`
// inside `vi.hoisted`, before the bridge is imported, since the bridge chooses its host once.
import type { DocumentAnswer, SentDocument } from './host';
import type { VelmoraHost } from './program-host';

export interface HostCall {
  command: string;
  args: Record<string, unknown>;
  resolve: (value?: unknown) => void;
  reject: (error: unknown) => void;
}

export interface FakeHost {
  calls: HostCall[];
  // Commands answered at once with this value (or failing with `failures[command]`).
  answers: Record<string, unknown>;
  failures: Record<string, string>;
  // Commands whose answer the test gives itself through the call's resolve/reject.
  held: Set<string>;
  // Every document as the page sent it, kept-only ones included.
  sent: SentDocument[];
  // The most documents that were on their way at once.
  mostAtOnce: number;
  callsOf(command: string): HostCall[];
  // As a host that restarted, or stored a text from elsewhere: the next document must come whole.
  forgetBase(): void;
  reset(): void;
}

export function installFakeHost(): FakeHost {
  let received = new ReceivedDocument();
  let onTheirWay = 0;
  const host: FakeHost = {
    calls: [],
    answers: {},
    failures: {},
    held: new Set(),
    sent: [],
    mostAtOnce: 0,
    callsOf: (command) => host.calls.filter((call) => call.command === command),
    forgetBase: () => received.forget(),
    reset() {
      host.calls.length = 0;
      host.answers = {};
      host.failures = {};
      host.held.clear();
      host.sent.length = 0;
      host.mostAtOnce = 0;
      received = new ReceivedDocument();
    },
  };
  const command = (name: string, args: Record<string, unknown>) =>
    new Promise((resolve, reject) => {
      host.calls.push({ command: name, args, resolve, reject });
      if (host.held.has(name)) return;
      if (name in host.failures) reject(host.failures[name]);
      else resolve(host.answers[name] ?? null);
    });
  const native: VelmoraHost = {
    invoke: command,
    loadDocument: () => command('load_data', {}) as Promise<string | null>,
    async saveChanges(parts, base, length, keep) {
      const sent: SentDocument = { parts: [...parts], base, length, keep };
      host.sent.push(sent);
      host.mostAtOnce = Math.max(host.mostAtOnce, ++onTheirWay);
      try {
        return await answerSent(received, sent, (json) => command('save_data', { json }));
      } finally {
        onTheirWay--;
      }
    },
  };
  globalThis.velmoraHost = native;
  return host;
}

// The program host's keeping of the last document sent, as its pieces: each next document is rebuilt from its
// new text and the places of the pieces kept, or refused (and nothing kept any more) when it cannot be exactly.
class ReceivedDocument {
  private pieces: readonly string[] = [];
  private id: number | undefined;
  private nextId = 1;

  // The id of the document now kept; undefined when `sent` was refused.
  keep(sent: SentDocument): number | undefined {
    const pieces = this.piecesOf(sent);
    if (pieces === undefined || pieces.join('').length !== sent.length) return this.forget();
    this.pieces = pieces;
    this.id = this.nextId++;
    return this.id;
  }

  receive(sent: SentDocument): { id: number; text: string } | undefined {
    const id = this.keep(sent);
    return id === undefined ? undefined : { id, text: this.pieces.join('') };
  }

  forget(): undefined {
    this.pieces = [];
    this.id = undefined;
    return undefined;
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

// Answers as the program's host does: a document it cannot rebuild against its base asks for a resend, a
// whole one fails with "Appel invalide"; one sent to keep is not written.
async function answerSent(
  received: ReceivedDocument,
  sent: SentDocument,
  write: (text: string) => Promise<unknown>,
): Promise<DocumentAnswer> {
  if (sent.keep) {
    const id = received.keep(sent);
    return id === undefined ? refused(sent) : { value: null, document: id };
  }
  const rebuilt = received.receive(sent);
  if (rebuilt === undefined) return refused(sent);
  return { value: await write(rebuilt.text), document: rebuilt.id };
}

function refused(sent: SentDocument): DocumentAnswer {
  if (sent.base === undefined) throw 'Appel invalide';
  return { resend: true };
}
