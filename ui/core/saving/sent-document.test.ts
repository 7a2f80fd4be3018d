// Tests of what a save sends the host: only the pieces that changed since the document it stored, the rest
// as places in that document, and the whole document whenever the host cannot rebuild it.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Task } from '../document/document';
import { partsSince } from './sent-document';
import { serializeDocumentPieces } from './serialize';
import { makeDocument, makeTask } from '../test-fixtures';

// A host that rebuilds as the real one does, keeps what it stored, and can be made to fail or forget.
const host = vi.hoisted(() => {
  const state = {
    stored: null as { id: number; pieces: string[] } | null,
    nextId: 1,
    failWrite: false,
    written: 0,
    sent: [] as { parts: (string | number)[]; base: number | undefined; length: number; keep?: boolean }[],
  };
  globalThis.velmoraHost = {
    invoke: () => Promise.reject('not used here'),
    async saveChanges(parts: readonly (string | number)[], base: number | undefined, length: number, keep?: boolean) {
      state.sent.push({ parts: [...parts], base, length, keep });
      if (base !== undefined && base !== state.stored?.id) return { resend: true };
      const pieces = parts.map((part) => (typeof part === 'number' ? state.stored!.pieces[part] : part));
      if (pieces.join('').length !== length) return { resend: true };
      state.stored = { id: state.nextId++, pieces };
      if (keep) return { value: null, document: state.stored.id };
      state.written++;
      if (state.failWrite) throw 'Espace disque insuffisant';
      return { value: null, document: state.stored.id };
    },
  };
  return state;
});

// A fresh page for each test: the bridge's module holds the page's base.
let hostSaveData: typeof import('../host/bridge').hostSaveData;

const tasks = (count: number): Task[] => Array.from({ length: count }, (_, i) => makeTask(`T${i}`));
const stringsOf = (parts: (string | number)[]) => parts.filter((part) => typeof part === 'string');

describe('partsSince', () => {
  const base = { id: 4, pieces: ['{', 'a', ',', 'b', '}'] };
  it.each([
    ['no base: every piece as text', null, ['{', 'a', '}'], ['{', 'a', '}']],
    ['the same document', base, ['{', 'a', ',', 'b', '}'], [0, 1, 2, 3, 4]],
    ['one piece changed', base, ['{', 'A', ',', 'b', '}'], [0, 'A', 2, 3, 4]],
    ['pieces added before the end', base, ['{', 'a', ',', 'c', ',', 'b', '}'], [0, 1, 2, 'c', 2, 3, 4]],
    ['pieces removed', base, ['{', 'b', '}'], [0, 3, 4]],
    ['an empty document', base, [], []],
  ])('%s', (_, before, pieces, parts) => {
    const sent = partsSince(before, pieces);
    expect(sent.parts).toEqual(parts);
    expect(sent.length).toBe(pieces.join('').length);
  });

  it('counts the length in UTF-16 code units', () => {
    expect(partsSince(null, ['é', '\u{1F600}']).length).toBe(3);
  });
});

describe('saves through a host that keeps the last document', () => {
  beforeEach(async () => {
    vi.resetModules();
    ({ hostSaveData } = await import('../host/bridge'));
    host.stored = null;
    host.nextId = 1;
    host.failWrite = false;
    host.written = 0;
    host.sent.length = 0;
  });

  const save = async (document: ReturnType<typeof makeDocument>) => {
    await hostSaveData(serializeDocumentPieces(document));
    expect(host.stored!.pieces.join('')).toBe(JSON.stringify(document, null, 2));
  };

  it('sends the first document whole, then only the chunk of tasks that changed', async () => {
    const first = makeDocument(tasks(1000));
    await save(first);
    expect(host.sent[0].base).toBeUndefined();
    expect(host.sent[0].parts.every((part) => typeof part === 'string')).toBe(true);

    const changed = { ...first, tasks: first.tasks.map((t, i) => (i === 600 ? { ...t, title: 'Autre' } : t)) };
    await save(changed);
    const second = host.sent[1];
    expect(second.base).toBe(1);
    const texts = stringsOf(second.parts);
    expect(texts.some((text) => text.includes('"title": "Autre"'))).toBe(true);
    expect(texts.join('').length).toBeLessThan(JSON.stringify(changed, null, 2).length / 3);
  });

  it('sends a large document in several messages, each with a part of its text, and writes it once', async () => {
    const large = makeDocument(tasks(12_000));
    await save(large);
    const textLength = JSON.stringify(large, null, 2).length;
    expect(textLength).toBeGreaterThan(2 * 2 ** 21);
    expect(host.sent.length).toBeGreaterThan(2);
    expect(host.sent.map((sent) => sent.keep)).toEqual([...Array(host.sent.length - 1).fill(true), false]);
    expect(host.sent.map((sent) => sent.base)).toEqual([undefined, ...host.sent.slice(1).map((_, i) => i + 1)]);
    for (const sent of host.sent) expect(stringsOf(sent.parts).join('').length).toBeLessThanOrEqual(2 ** 21);
    expect(host.written).toBe(1);

    // A later change sends only its piece again.
    await save({ ...large, tasks: large.tasks.map((t, i) => (i === 11_000 ? { ...t, title: 'Autre' } : t)) });
    expect(stringsOf(host.sent.at(-1)!.parts).join('').length).toBeLessThan(textLength / 20);
    expect(host.written).toBe(2);
  });

  it('sends the whole document again when the host no longer has the base', async () => {
    const first = makeDocument(tasks(600));
    await save(first);
    host.stored = null; // a host that restarted, or stored a text from elsewhere
    await save({ ...first, tasks: first.tasks.slice(1) });
    expect(host.sent.map((sent) => sent.base)).toEqual([undefined, 1, undefined]);
    expect(host.sent[2].parts.every((part) => typeof part === 'string')).toBe(true);
  });

  it('after a failed save sends the next document whole', async () => {
    const first = makeDocument(tasks(600));
    await save(first);
    host.failWrite = true;
    await expect(hostSaveData(serializeDocumentPieces({ ...first, groups: [] }))).rejects.toBe(
      'Espace disque insuffisant',
    );
    host.failWrite = false;
    await save({ ...first, tasks: first.tasks.slice(2) });
    expect(host.sent.map((sent) => sent.base)).toEqual([undefined, 1, undefined]);
  });

  it('a whole text saved by other means leaves no base behind', async () => {
    const spare = globalThis.velmoraHost!.invoke;
    globalThis.velmoraHost!.invoke = () => Promise.resolve(null);
    await save(makeDocument(tasks(10)));
    await hostSaveData('{}');
    globalThis.velmoraHost!.invoke = spare;
    await save(makeDocument(tasks(11)));
    expect(host.sent.map((sent) => sent.base)).toEqual([undefined, undefined]);
  });
});
