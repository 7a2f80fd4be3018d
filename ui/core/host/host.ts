// The one way to the host: a command call, the document channel and the host's events. One of three stands
// behind it, chosen at start (bridge.ts): the program's (program-host.ts, over the page script's
// `velmoraHost`), the browser's (browser-host.ts, local storage) and, in tests, the program's over a fake of
// the program's native side (fake-host.ts).

export interface Host {
  // Runs a command of the host's command table; failures come as the host's French error text.
  call(command: string, args: Record<string, unknown>): Promise<unknown>;
  readonly document: DocumentChannel;
  listen(event: HostEvent, listener: () => void): () => void;
}

// "velmora-day-changed" when the host's clock has reached another day (the page's own timers may be late
// while the window is hidden), "velmora-show-today" when the user opened a reminder, "velmora-data-changed"
// when the host's file monitor sees data.json changed by another program.
export type HostEvent = 'velmora-day-changed' | 'velmora-show-today' | 'velmora-data-changed';

export interface DocumentChannel {
  // Whether the host keeps the last document as the base of the next one. Where it keeps none, every document
  // goes whole, in one message, and nothing is sent only to be kept.
  readonly keepsBase: boolean;
  // The stored document's text; null when there is none yet.
  load(): Promise<string | null>;
  // Sends the host one document, written unless it is only to be kept as the base of the next.
  send(sent: SentDocument): Promise<DocumentAnswer>;
}

// A document as it crosses to the host: against the base the host named `base`, a number in `parts` stands
// for the base's piece at that place and a string is new text. Its length is the whole text's, in UTF-16 code
// units: the host checks the text it rebuilt against it. A document sent to `keep` is not written.
export interface SentDocument {
  base: number | undefined;
  parts: (string | number)[];
  length: number;
  keep: boolean;
}

// The host's answer: the command's value and the id of the document it now keeps as the base, or `resend`
// when it could not rebuild the document against that base (it then keeps none).
export interface DocumentAnswer {
  value?: unknown;
  document?: number;
  resend?: boolean;
}

// What the host has to tell about the copies it made before a save; nothing when all went as usual.
export interface SaveNotice {
  // The copy due before the save could not be made: "Sauvegarde automatique impossible : …".
  backupFailure?: string;
  // Another program had changed data.json; its version was kept as this backup before being replaced.
  keptExternal?: string;
  // Another program had removed data.json; the save wrote it anew.
  rewrittenRemoved?: boolean;
}
