// Tests of what a save sends the host: only the pieces that changed since the document it stored, the rest
// as places in that document, and the whole document whenever the host cannot rebuild it.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Task } from '../document/document';
import type { FakeHost } from '../host/fake-host';
import { sentAgainst } from './sent-document';
import { serializeDocumentPieces } from './serialize';
import { makeDocument, makeTask } from '../test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());

// A fresh page for each test: the module holds the page's base.
let sendDocument: typeof import('./sent-document').sendDocument;

const tasks = (count: number): Task[] => Array.from({ length: count }, (_, i) => makeTask(`T${i}`));
const stringsOf = (parts: (string | number)[]) => parts.filter((part) => typeof part === 'string');

describe('sentAgainst', () => {
  const base = { id: 4, pieces: ['{', 'a', ',', 'b', '}'] };
  it.each([
    ['no base: every piece as text', null, ['{', 'a', '}'], ['{', 'a', '}']],
    ['the same document', base, ['{', 'a', ',', 'b', '}'], [0, 1, 2, 3, 4]],
    ['one piece changed', base, ['{', 'A', ',', 'b', '}'], [0, 'A', 2, 3, 4]],
    ['pieces added before the end', base, ['{', 'a', ',', 'c', ',', 'b', '}'], [0, 1, 2, 'c', 2, 3, 4]],
    ['pieces removed', base, ['{', 'b', '}'], [0, 3, 4]],
    ['an empty document', base, [], []],
  ])('%s', (_, before, pieces, parts) => {
    const sent = sentAgainst(before, pieces);
    expect(sent.base).toBe(before?.id);
    expect(sent.parts).toEqual(parts);
    expect(sent.length).toBe(pieces.join('').length);
  });

  it('counts the length in UTF-16 code units', () => {
    expect(sentAgainst(null, ['é', '\u{1F600}']).length).toBe(3);
  });
});

describe('saves through a host that keeps the last document', () => {
  beforeEach(async () => {
    vi.resetModules();
    ({ sendDocument } = await import('./sent-document'));
    host.reset();
  });

  const written = () => host.callsOf('save_data').map((call) => call.args.json);
  const save = async (document: ReturnType<typeof makeDocument>) => {
    await sendDocument(serializeDocumentPieces(document));
    expect(written().at(-1)).toBe(JSON.stringify(document, null, 2));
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
    expect(written()).toHaveLength(1);

    // A later change sends only its piece again.
    await save({ ...large, tasks: large.tasks.map((t, i) => (i === 11_000 ? { ...t, title: 'Autre' } : t)) });
    expect(stringsOf(host.sent.at(-1)!.parts).join('').length).toBeLessThan(textLength / 20);
    expect(written()).toHaveLength(2);
  });

  it('sends the whole document again when the host no longer has the base', async () => {
    const first = makeDocument(tasks(600));
    await save(first);
    host.forgetBase(); // a host that restarted, or stored a text from elsewhere
    await save({ ...first, tasks: first.tasks.slice(1) });
    expect(host.sent.map((sent) => sent.base)).toEqual([undefined, 1, undefined]);
    expect(host.sent[2].parts.every((part) => typeof part === 'string')).toBe(true);
  });

  it('after a failed save sends the next document whole', async () => {
    const first = makeDocument(tasks(600));
    await save(first);
    host.failures.save_data = 'Espace disque insuffisant';
    await expect(sendDocument(serializeDocumentPieces({ ...first, groups: [] }))).rejects.toBe(
      'Espace disque insuffisant',
    );
    delete host.failures.save_data;
    await save({ ...first, tasks: first.tasks.slice(2) });
    expect(host.sent.map((sent) => sent.base)).toEqual([undefined, 1, undefined]);
  });
});

describe('saves through a host that keeps no base (the WebView2 page script)', () => {
  it('sends every document whole, in one save_data call, and primes nothing', async () => {
    const native = globalThis.velmoraHost!;
    const { saveChanges } = native;
    delete native.saveChanges;
    try {
      vi.resetModules();
      const sent = await import('./sent-document');
      host.reset();
      const large = makeDocument(tasks(12_000));
      const changed = { ...large, tasks: large.tasks.slice(1) };
      expect(await sent.primeHost(serializeDocumentPieces(large))).toBe(false);
      await sent.sendDocument(serializeDocumentPieces(large));
      await sent.sendDocument(serializeDocumentPieces(changed));
      const texts = host.callsOf('save_data').map((call) => call.args.json);
      expect(texts).toEqual([JSON.stringify(large, null, 2), JSON.stringify(changed, null, 2)]);
      expect(host.sent).toEqual([]);
    } finally {
      native.saveChanges = saveChanges;
    }
  });
});
