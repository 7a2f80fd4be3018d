// Drives the Windows shell with its stand-in web view under Wine: starts a copy of the program in a folder of its
// own, speaks the stand-in's line-delimited JSON on 127.0.0.1, and plays the page: the bridge script the shell
// injects runs against a fake `chrome.webview`, and calls go to the host as the UI makes them.
import { spawn, execFile } from 'node:child_process';
import { once } from 'node:events';
import { copyFileSync, mkdtempSync, mkdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import vm from 'node:vm';

const run = promisify(execFile);
export const wine = process.env.VELMORA_WINE;
export const standIn = process.env.VELMORA_STANDIN;
export const origin = 'https://velmora.local';

// A folder with a copy of the stand-in program: its data folder is "data" beside it, as for the real program.
export function programFolder() {
  const folder = mkdtempSync(join(process.env.VELMORA_SCRATCH ?? tmpdir(), 'velmora-win-'));
  copyFileSync(standIn, join(folder, 'velmora.exe'));
  mkdirSync(join(folder, 'data'), { recursive: true });
  return folder;
}

// Waits until `test` answers something other than undefined, or fails after `ms`.
export async function until(test, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value !== undefined && value !== null && value !== false) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// One start of the program, with the lines it sent and a fake page.
export class Program {
  static async start(folder, args = [], env = {}) {
    const server = createServer();
    server.listen(0, '127.0.0.1');
    await once(server, 'listening');
    const program = new Program(folder, server);
    program.process = spawn(wine, [join(folder, 'velmora.exe'), ...args], {
      cwd: folder,
      env: {
        ...process.env,
        VELMORA_STANDIN_PORT: String(server.address().port),
        ...env,
      },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    program.process.stderr.on('data', (chunk) => (program.stderr += chunk));
    program.exited = once(program.process, 'exit').then(([code]) => {
      server.close();
      program.socket?.destroy();
      return code;
    });
    return program;
  }

  constructor(folder, server) {
    this.folder = folder;
    this.server = server;
    this.lines = [];
    this.stderr = '';
    this.scripts = [];
    this.page = null;
    server.on('connection', (socket) => {
      this.socket = socket;
      let pending = '';
      socket.setEncoding('utf8');
      socket.on('data', (chunk) => {
        pending += chunk;
        for (let end; (end = pending.indexOf('\n')) >= 0; pending = pending.slice(end + 1)) {
          this.receive(JSON.parse(pending.slice(0, end)));
        }
      });
    });
  }

  receive(line) {
    this.lines.push(line);
    if (line.kind === 'script') this.scripts.push(line.source);
    if (line.kind === 'navigate' && line.allowed) this.page = new FakePage(this, line.uri);
    if (line.kind === 'post') this.page?.deliver(JSON.parse(line.json));
    if (line.kind === 'execute') this.page?.execute(line.script);
  }

  send(line) {
    this.socket.write(JSON.stringify(line) + '\n');
  }

  // The next line of `kind` after the first `from` lines (what came before is not taken).
  async next(kind, from = 0, ms) {
    return until(() => this.lines.slice(from).find((line) => line.kind === kind), `a "${kind}" line`, ms);
  }

  async fetch(uri, method = 'GET', headers = {}) {
    const from = this.lines.length;
    this.send({ do: 'fetch', uri, method, headers });
    return until(() => this.lines.slice(from).find((l) => l.kind === 'response' && l.uri === uri), `${uri}`);
  }

  async navigation(uri) {
    const from = this.lines.length;
    this.send({ do: 'navigate', uri });
    return until(() => this.lines.slice(from).find((l) => l.kind === 'navigation' && l.uri === uri), `${uri}`);
  }

  async describe() {
    const from = this.lines.length;
    this.send({ do: 'describe' });
    return this.next('window', from);
  }

  async loaded() {
    return until(() => this.page, 'the start page');
  }

  async stop() {
    if (this.process.exitCode === null) this.process.kill();
    await this.exited;
  }
}

// The page's side: a context running the injected scripts, with `chrome.webview` posting to the host as the
// page at `uri` (the source the host checks).
class FakePage {
  constructor(program, uri) {
    this.uri = uri;
    this.listeners = [];
    const webview = {
      postMessage: (message) => program.send({ do: 'post', source: this.source ?? uri, message }),
      addEventListener: (type, listener) => type === 'message' && this.listeners.push(listener),
    };
    // The page's fetch goes to the host's resource handler, as the view's own requests to the app's origin do.
    const fetch = async (target, init = {}) => {
      const answer = await program.fetch(String(target), init.method ?? 'GET', init.headers ?? {});
      const body = answer.status === 204 ? null : answer.body;
      return new Response(body, {
        status: answer.status,
        headers: { 'Content-Type': answer.contentType },
      });
    };
    this.context = vm.createContext({
      chrome: { webview },
      fetch,
      Response,
      Promise,
      Map,
      JSON,
      Object,
      Error,
      Function,
    });
    this.context.window = this.context;
    for (const script of program.scripts) vm.runInContext(script, this.context);
  }

  // A script the host runs in the page; one that fails there (no DOM here) leaves the host as it was.
  execute(script) {
    try {
      vm.runInContext(script, this.context);
    } catch {
      // as in a view: the host is not told
    }
  }

  deliver(data) {
    for (const listener of this.listeners) listener({ data });
  }

  // As ui/core/host/bridge.ts calls the host.
  invoke(command, args = {}) {
    return this.context.velmoraHost.invoke(command, args);
  }
}

// The X windows whose name is `name` (xdotool), and whether one of them is shown.
export async function xWindows(name) {
  try {
    const { stdout } = await run('xdotool', ['search', '--name', `^${name}$`]);
    return stdout.split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

export async function isMapped(id) {
  const { stdout } = await run('xwininfo', ['-id', id]);
  return /Map State: IsViewable/.test(stdout);
}

export async function xdotool(...args) {
  return run('xdotool', args);
}
