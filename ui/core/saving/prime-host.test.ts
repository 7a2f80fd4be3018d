// Tests of handing the host the document before the first save: kept-only messages in idle time, never
// written, never two messages on their way, and a save asked for meanwhile goes promptly and lands whole.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Task, VelmoraDocument } from '../document/document';
import { serializeDocumentPieces } from './serialize';
import { makeDocument, makeTask } from '../test-fixtures';

// A host that rebuilds as the real one does, answers after a turn of the event loop, and counts what
// is on its way at once.
const host = vi.hoisted(() => {
  const state = {
    stored: null as { id: number; pieces: string[] } | null,
    nextId: 1,
    written: [] as string[],
    sent: [] as { text: number; base: number | undefined; keep?: boolean }[],
    onTheirWay: 0,
    mostAtOnce: 0,
  };
  globalThis.velmoraHost = {
    invoke: () => Promise.reject('not used here'),
    async saveChanges(parts: readonly (string | number)[], base: number | undefined, length: number, keep?: boolean) {
      state.mostAtOnce = Math.max(state.mostAtOnce, ++state.onTheirWay);
      await new Promise((resolve) => setTimeout(resolve, 1));
      state.onTheirWay--;
      let text = 0;
      for (const part of parts) if (typeof part === 'string') text += part.length;
      state.sent.push({ text, base, keep });
      if (base !== undefined && base !== state.stored?.id) return { resend: true };
      const pieces = parts.map((part) => (typeof part === 'number' ? state.stored!.pieces[part] : part));
      if (pieces.some((piece) => piece === undefined) || pieces.join('').length !== length) return { resend: true };
      state.stored = { id: state.nextId++, pieces };
      if (!keep) state.written.push(pieces.join(''));
      return { value: null, document: state.stored.id };
    },
  };
  return state;
});

type Bridge = typeof import('../host/bridge');
type Chain = typeof import('./save-chain');
let bridge: Bridge;
let chain: Chain;
let primeHostInIdleTime: typeof import('./prime-host').primeHostInIdleTime;

const PRIMING_TEXT = 2 ** 19;
const tasks = (count: number): Task[] => Array.from({ length: count }, (_, i) => makeTask(`T${i}`));
const withTitle = (document: VelmoraDocument, index: number, title: string): VelmoraDocument => ({
  ...document,
  tasks: document.tasks.map((task, i) => (i === index ? { ...task, title } : task)),
});
const textOf = (document: VelmoraDocument) => JSON.stringify(document, null, 2);

async function primeAll(pieces: readonly string[]): Promise<number> {
  let messages = 1;
  while (await bridge.primeHost(pieces)) messages++;
  return messages;
}

describe('handing the host the document before the first save', () => {
  const large = makeDocument(tasks(5000)); // some 1.9 M code units of text
  let pieces: string[];

  beforeEach(async () => {
    vi.resetModules();
    bridge = await import('../host/bridge');
    chain = await import('./save-chain');
    ({ primeHostInIdleTime } = await import('./prime-host'));
    Object.assign(host, { stored: null, nextId: 1, written: [], sent: [], onTheirWay: 0, mostAtOnce: 0 });
    pieces = serializeDocumentPieces(large);
  });

  it('keeps it on the host in small messages, writes nothing, and the first save sends only its change', async () => {
    const messages = await primeAll(pieces);
    expect(messages).toBeGreaterThan(2);
    expect(host.sent.every((sent) => sent.keep === true && sent.text <= PRIMING_TEXT + 70_000)).toBe(true);
    expect(host.written).toEqual([]);
    expect(host.stored!.pieces.join('')).toBe(textOf(large));
    expect(await bridge.primeHost(pieces)).toBe(false); // nothing more to hand over
    expect(host.sent.length).toBe(messages);

    const changed = withTitle(large, 3000, 'Autre');
    await bridge.hostSaveData(serializeDocumentPieces(changed));
    expect(host.written).toEqual([textOf(changed)]);
    expect(host.sent.at(-1)!.text).toBeLessThan(textOf(large).length / 10);
  });

  it('a save between two messages goes against what the host holds, lands whole, and ends the handing', async () => {
    expect(await bridge.primeHost(pieces)).toBe(true);
    expect(await bridge.primeHost(pieces)).toBe(true);
    const handed = host.sent.length;
    const changed = withTitle(large, 10, 'Autre');
    await bridge.hostSaveData(serializeDocumentPieces(changed));
    expect(host.written).toEqual([textOf(changed)]);
    expect(host.sent[handed].base).toBe(handed); // the last piece handed over, not a whole document
    expect(await bridge.primeHost(pieces)).toBe(false);
    expect(host.sent.filter((sent) => sent.keep === true).length).toBe(handed);
  });

  it('hands nothing over when a save came first (the example data of a first start)', async () => {
    await bridge.hostSaveData(pieces);
    const sent = host.sent.length;
    expect(await bridge.primeHost(serializeDocumentPieces(large))).toBe(false);
    expect(host.sent.length).toBe(sent);
  });

  it('stops when the host lost what it was handed; the first save then goes whole', async () => {
    await bridge.primeHost(pieces);
    host.stored = null; // a host that refused or forgot
    expect(await bridge.primeHost(pieces)).toBe(false);
    await bridge.hostSaveData(pieces);
    expect(host.written).toEqual([textOf(large)]);
    expect(host.sent.at(-1)).toMatchObject({ base: undefined, text: textOf(large).length });
    expect(host.sent.at(-1)!.keep).not.toBe(true);
  });

  it('in idle time, yields to a save asked for meanwhile, one message at a time', async () => {
    primeHostInIdleTime(pieces);
    await vi.waitFor(() => expect(host.sent.length).toBeGreaterThan(0));
    const changed = withTitle(large, 2000, 'Autre');
    const saved = chain.requestSave(() => serializeDocumentPieces(changed));
    const askedAt = host.sent.length; // the message on its way, if any, is recorded here when answered
    await saved;
    expect(host.written).toEqual([textOf(changed)]);
    const firstOfSave = host.sent.findIndex((sent, i) => i >= askedAt && sent.keep !== true);
    expect(firstOfSave).toBeLessThanOrEqual(askedAt + 1);
    expect(host.sent[firstOfSave].base).toBe(host.stored!.id - 1); // against what was handed over
    await vi.waitFor(() => expect(host.onTheirWay).toBe(0));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(host.mostAtOnce).toBe(1);
    expect(host.written.length).toBe(1);
  });
});
