// Tests of priming the host with the document before the first save: kept-only messages in idle time, never
// written, never two messages on their way, and a save asked for meanwhile goes promptly and lands whole.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Task, VelmoraDocument } from '../document/document';
import type { FakeHost } from '../host/fake-host';
import { ManualScheduler } from '../scheduler';
import { serializeDocumentPieces } from './serialize';
import { makeDocument, makeTask } from '../test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());

let sent: typeof import('./sent-document');
let chain: typeof import('./save-chain');
let primeInIdleTime: typeof import('./prime-host').primeInIdleTime;

const PRIMING_TEXT = 2 ** 19;
const tasks = (count: number): Task[] => Array.from({ length: count }, (_, i) => makeTask(`T${i}`));
const withTitle = (document: VelmoraDocument, index: number, title: string): VelmoraDocument => ({
  ...document,
  tasks: document.tasks.map((task, i) => (i === index ? { ...task, title } : task)),
});
const textOf = (document: VelmoraDocument) => JSON.stringify(document, null, 2);
const written = () => host.callsOf('save_data').map((call) => call.args.json);
const newText = (parts: (string | number)[]) =>
  parts.reduce<number>((n, p) => n + (typeof p === 'string' ? p.length : 0), 0);

async function primeAll(pieces: readonly string[]): Promise<number> {
  let messages = 1;
  while (await sent.primeHost(pieces)) messages++;
  return messages;
}

describe('priming the host with the document before the first save', () => {
  const large = makeDocument(tasks(5000)); // some 1.9 M code units of text
  let pieces: string[];

  beforeEach(async () => {
    vi.resetModules();
    sent = await import('./sent-document');
    chain = await import('./save-chain');
    ({ primeInIdleTime } = await import('./prime-host'));
    host.reset();
    pieces = serializeDocumentPieces(large);
  });

  it('keeps it on the host in small messages, writes nothing, and the first save sends only its change', async () => {
    const messages = await primeAll(pieces);
    expect(messages).toBeGreaterThan(2);
    expect(host.sent.every((message) => message.keep && newText(message.parts) <= PRIMING_TEXT + 70_000)).toBe(true);
    expect(written()).toEqual([]);
    expect(await sent.primeHost(pieces)).toBe(false); // nothing more to send
    expect(host.sent.length).toBe(messages);

    const changed = withTitle(large, 3000, 'Autre');
    await sent.sendDocument(serializeDocumentPieces(changed));
    expect(written()).toEqual([textOf(changed)]);
    expect(newText(host.sent.at(-1)!.parts)).toBeLessThan(textOf(large).length / 10);
  });

  it('a save between two messages goes against what the host holds, lands whole, and ends the priming', async () => {
    expect(await sent.primeHost(pieces)).toBe(true);
    expect(await sent.primeHost(pieces)).toBe(true);
    const primed = host.sent.length;
    const changed = withTitle(large, 10, 'Autre');
    await sent.sendDocument(serializeDocumentPieces(changed));
    expect(written()).toEqual([textOf(changed)]);
    expect(host.sent[primed].base).toBe(primed); // the last part primed, not a whole document
    expect(await sent.primeHost(pieces)).toBe(false);
    expect(host.sent.filter((message) => message.keep).length).toBe(primed);
  });

  it('primes nothing when a save came first (the example data of a first start)', async () => {
    await sent.sendDocument(pieces);
    const count = host.sent.length;
    expect(await sent.primeHost(serializeDocumentPieces(large))).toBe(false);
    expect(host.sent.length).toBe(count);
  });

  it('stops when the host lost what it was primed with; the first save then goes whole', async () => {
    await sent.primeHost(pieces);
    host.forgetBase(); // a host that refused or forgot
    expect(await sent.primeHost(pieces)).toBe(false);
    await sent.sendDocument(pieces);
    expect(written()).toEqual([textOf(large)]);
    expect(host.sent.at(-1)).toMatchObject({ base: undefined, keep: false });
    expect(newText(host.sent.at(-1)!.parts)).toBe(textOf(large).length);
  });

  describe('in idle time', () => {
    const scheduler = new ManualScheduler();
    let restoreScheduler: () => void;
    // The page's own copy of the scheduler, fresh with its modules.
    beforeEach(async () => (restoreScheduler = (await import('../scheduler')).installScheduler(scheduler)));
    afterEach(() => restoreScheduler());

    // Gives the page its frames and idle moments, and the host its answers, until `done`.
    async function runUntil(done: () => boolean): Promise<void> {
      for (let turn = 0; turn < 1000 && !done(); turn++) {
        scheduler.paint();
        scheduler.idle();
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
    }

    it('starts after the first paint, or 500 ms after the view in a window that draws none', async () => {
      const { primeAfterFirstPaint } = await import('./prime-host');
      let made = 0;
      primeAfterFirstPaint(() => (made++, large));
      scheduler.advance(499);
      scheduler.idle();
      expect(made).toBe(0);
      scheduler.advance(1);
      expect(made).toBe(1);
      scheduler.advance(100); // the first message waits for a frame in turn
      await vi.waitFor(() => expect(host.sent).toHaveLength(1));
      await runUntil(() => scheduler.pending() === 0);
      expect(host.sent.every((message) => message.keep)).toBe(true);
      expect(host.sent.length).toBeGreaterThan(2);
    });

    it('primes one message per idle step, after the first paint, until the host holds it all', async () => {
      primeInIdleTime(pieces);
      expect(host.sent).toEqual([]);
      scheduler.paint();
      await vi.waitFor(() => expect(host.sent).toHaveLength(1));
      await new Promise((resolve) => setTimeout(resolve, 10));
      expect(host.sent).toHaveLength(1); // the next waits for an idle moment
      await runUntil(() => scheduler.pending() === 0);
      expect(host.sent.length).toBeGreaterThan(2);
      expect(host.sent.every((message) => message.keep)).toBe(true);
      expect(written()).toEqual([]);
    });

    it('yields to a save asked for meanwhile, one message at a time', async () => {
      primeInIdleTime(pieces);
      scheduler.paint();
      await vi.waitFor(() => expect(host.sent).toHaveLength(1));
      const changed = withTitle(large, 2000, 'Autre');
      let saved = false;
      void chain.requestSave(() => serializeDocumentPieces(changed)).then(() => (saved = true));
      await runUntil(() => saved && scheduler.pending() === 0);
      expect(written()).toEqual([textOf(changed)]);
      expect(host.sent.map((message) => message.keep)).toEqual([true, false]); // the priming ends with the save
      expect(host.sent[1].base).toBe(1); // against what was primed
      expect(host.mostAtOnce).toBe(1);
    });
  });
});
