// The bridge's page script as the host puts it in the page, run against a stand-in channel of each web view and
// a stand-in fetch: what crosses to the host, what the page gets back, and that page code running after it never
// sees the token.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';

const TOKEN = '5b0c6a1e-2f4d-4c8b-9e7a-0d1f2a3b4c5d';
const DOCUMENT = 'velmora://app/document';
const source = readFileSync(new URL('./host-bridge.js', import.meta.url), 'utf8')
  .replace('@TOKEN@', TOKEN)
  .replace('@DOCUMENT@', DOCUMENT);

interface VelmoraHost {
  invoke(command: string, args?: unknown): Promise<unknown>;
  saveDocument?(pieces: string[]): Promise<unknown>;
  saveChanges?(parts: (string | number)[], base: number | undefined, length: number, keep?: boolean): Promise<unknown>;
  loadDocument(): Promise<string | null>;
}

// The web view's message handler: its method sits on its prototype, as WebKit's does.
class MessageHandler {
  sent: unknown[] = [];
  answer: (message: unknown) => unknown = () => JSON.stringify({ ok: true, value: null });
  postMessage(message: unknown): Promise<unknown> {
    this.sent.push(message);
    return Promise.resolve(this.answer(message));
  }
}

// WebView2's `chrome.webview`: a posted text, answered later by a message event; its methods sit on its prototype.
class WebViewChannel {
  sent: string[] = [];
  listeners: ((event: { data: unknown }) => void)[] = [];
  answer: (message: string) => unknown = () => ({ ok: true, value: null });
  postMessage(message: string) {
    this.sent.push(message);
    const id = Number(message.slice(0, message.indexOf(':')));
    const answer = this.answer(message.slice(message.indexOf(':') + 1));
    queueMicrotask(() => this.deliver({ id, answer }));
  }
  addEventListener(type: string, listener: (event: { data: unknown }) => void) {
    if (type === 'message') this.listeners.push(listener);
  }
  deliver(data: unknown) {
    for (const listener of this.listeners) listener({ data });
  }
}

type Respond = (url: string, init: RequestInit) => Response;
const noDocument: Respond = () => new Response(null, { status: 204 });

function runScript(window: Record<string, unknown>, respond: Respond) {
  const requests: { url: string; token: string | null }[] = [];
  window.fetch = (url: string, init: RequestInit) => {
    requests.push({ url, token: new Headers(init.headers).get('Velmora-Token') });
    return Promise.resolve(respond(url, init));
  };
  new Function('window', 'Response', source)(window, Response);
  return { host: window.velmoraHost as VelmoraHost, requests };
}

// The page in WebKitGTK.
function startPage(respond = noDocument) {
  const channel = new MessageHandler();
  return { ...runScript({ webkit: { messageHandlers: { velmora: channel } } }, respond), channel };
}

// The page in WebView2.
function startWebViewPage(respond = noDocument) {
  const channel = new WebViewChannel();
  return { ...runScript({ chrome: { webview: channel } }, respond), channel };
}

describe('calls', () => {
  it('a command goes as its call text with the token; its value comes back, or its error as the rejection', async () => {
    const { host, channel } = startPage();
    channel.answer = () => JSON.stringify({ ok: true, value: '1.0.0' });
    await expect(host.invoke('app_version', {})).resolves.toBe('1.0.0');
    expect(channel.sent).toEqual([JSON.stringify({ token: TOKEN, command: 'app_version', args: {} })]);
    channel.answer = () => JSON.stringify({ ok: false, error: 'Appel refusé' });
    await expect(host.invoke('app_version')).rejects.toBe('Appel refusé');
    channel.answer = () => ({ ok: true, value: 'un texte' }); // a text answer comes as an object
    await expect(host.invoke('load_data')).resolves.toBe('un texte');
  });

  it('a message the channel refuses to carry rejects the call instead of throwing', async () => {
    const { host, channel } = startPage();
    channel.answer = () => {
      throw new TypeError('not serialisable');
    };
    const call = host.invoke('app_version');
    await expect(call).rejects.toThrow('not serialisable');
  });

  it('the document goes beside its call, as pieces with their length in UTF-16 code units', async () => {
    const { host, channel } = startPage();
    expect(Object.keys(host).sort()).toEqual(['invoke', 'loadDocument', 'saveChanges', 'saveDocument']);
    await host.invoke('save_data', { json: '{"a":"é😀"}', extra: 1 });
    await host.saveChanges!([0, '"x"'], 4, 12, true);
    const call = (args: unknown) => JSON.stringify({ token: TOKEN, command: 'save_data', args });
    expect(channel.sent).toEqual([
      { call: call({ extra: 1 }), document: ['{"a":"é😀"}'], base: undefined, length: 11, keep: false },
      { call: call({}), document: [0, '"x"'], base: 4, length: 12, keep: true },
    ]);
  });

  it('the stored document is read through the document request with the token: null, its text, or the refusal', async () => {
    const responses = [
      new Response(null, { status: 204 }),
      new Response('{"v":1}'),
      new Response('Appel refusé', { status: 403 }),
    ];
    const { host, requests } = startPage(() => responses.shift()!);
    await expect(host.loadDocument()).resolves.toBeNull();
    await expect(host.loadDocument()).resolves.toBe('{"v":1}');
    await expect(host.loadDocument()).rejects.toBe('Appel refusé');
    expect(requests).toEqual(Array(3).fill({ url: DOCUMENT, token: TOKEN }));
  });
});

describe('calls over WebView2', () => {
  it('a call goes as "<id>:<call>"; the answer of its id settles it, whatever order the answers come in', async () => {
    const { host, channel } = startWebViewPage();
    channel.answer = (call) => {
      const { command } = JSON.parse(call);
      if (command === 'nope') return { ok: false, error: 'Command nope not found' };
      return { ok: true, value: command };
    };
    const first = host.invoke('app_version');
    const second = host.invoke('nope', { a: 1 });
    await expect(second).rejects.toBe('Command nope not found');
    await expect(first).resolves.toBe('app_version');
    expect(channel.sent).toEqual([
      '1:' + JSON.stringify({ token: TOKEN, command: 'app_version', args: {} }),
      '2:' + JSON.stringify({ token: TOKEN, command: 'nope', args: { a: 1 } }),
    ]);
  });

  it('answers of no call, or of one already settled, are let go; the document goes inside its call', async () => {
    const { host, channel } = startWebViewPage();
    channel.deliver({ id: 9, answer: { ok: true, value: 'stray' } });
    channel.deliver(null);
    const saved = host.invoke('save_data', { json: '{"v":1}' });
    await expect(saved).resolves.toBeNull();
    channel.deliver({ id: 1, answer: { ok: false, error: 'again' } });
    expect(channel.sent).toEqual([
      '1:' + JSON.stringify({ token: TOKEN, command: 'save_data', args: { json: '{"v":1}' } }),
    ]);
  });

  it('offers the command call and the stored document only: documents beside a call are not taken there', async () => {
    const { host, requests } = startWebViewPage(() => new Response('{"v":1}'));
    expect(Object.keys(host).sort()).toEqual(['invoke', 'loadDocument']);
    await expect(host.loadDocument()).resolves.toBe('{"v":1}');
    expect(requests).toEqual([{ url: DOCUMENT, token: TOKEN }]);
  });
});

describe('page code that runs after the script', () => {
  it.each([
    ['WebKitGTK', () => startPage(() => new Response('{}')), MessageHandler.prototype],
    ['WebView2', () => startWebViewPage(() => new Response('{}')), WebViewChannel.prototype],
  ] as const)(
    'in %s, wrapping the channel, promises, JSON or the members looked up on every object, it never sees the token',
    async (_, start, channelPrototype) => {
      const { host, channel } = start();
      const seen: string[] = [];
      let inside = false;
      const record = (value: unknown) => {
        if (inside) return;
        inside = true;
        try {
          seen.push(typeof value === 'string' ? value : (JSON.stringify(value) ?? String(value)));
        } catch {
          seen.push(String(value));
        } finally {
          inside = false;
        }
      };
      const postMessage = channelPrototype.postMessage as (this: unknown, message: unknown) => unknown;
      const then = Promise.prototype.then;
      const { stringify } = JSON;
      const spied = ['toJSON', 'headers', 'body', 'method', 'signal', 'then', Symbol.iterator];
      (channelPrototype as { postMessage: (message: unknown) => unknown }).postMessage = function (message: unknown) {
        record(message);
        return postMessage.call(this, message);
      };
      Promise.prototype.then = function (this: Promise<unknown>, onFulfilled?: unknown, onRejected?: unknown) {
        const watched =
          typeof onFulfilled === 'function' ? (value: unknown) => (record(value), onFulfilled(value)) : onFulfilled;
        return then.call(this, watched as never, onRejected as never);
      } as typeof then;
      JSON.stringify = ((value: unknown, ...rest: []) => (
        record(value),
        stringify(value, ...rest)
      )) as typeof stringify;
      for (const key of spied) {
        Object.defineProperty(Object.prototype, key, {
          configurable: true,
          get() {
            record(Object.assign({}, this));
            return undefined;
          },
          set(value) {
            Object.defineProperty(this, key, { value, writable: true, enumerable: true, configurable: true });
          },
        });
      }
      try {
        await host.invoke('app_version', {});
        await (host.saveDocument ? host.saveDocument(['{}']) : host.invoke('save_data', { json: '{}' }));
        await host.loadDocument();
      } finally {
        (channelPrototype as { postMessage: unknown }).postMessage = postMessage;
        Promise.prototype.then = then;
        JSON.stringify = stringify;
        for (const key of spied) delete (Object.prototype as Record<PropertyKey, unknown>)[key];
      }
      expect(channel.sent).toHaveLength(2);
      expect(seen.filter((text) => text.includes(TOKEN))).toEqual([]);
    },
  );
});
