// WebDriver harness: the real program (the built executable, env VELMORA_BIN) driven through WebKitWebDriver.
// Run under scripts/with-display.sh (Xvfb and a private session bus), as CTest's ui.app does.
//
//  const app = await startApp({ files: { 'data.json': JSON.stringify(doc, null, 2) } });
//  await app.invoke('get_data_dir');                    // { ok: true, value: '/tmp/…/data' }
//  const button = await app.find('button.primary');
//  await app.click(button);
//  await app.type('input[name=title]', 'Rédiger');
//  await app.drag('.row:nth-child(1)', '.row:nth-child(3)');  // synthesised HTML5 drag-and-drop
//  await app.pointerDrag('.row:nth-child(1)', '.row:nth-child(3)');  // the same with the real X pointer
//  await writeFile('shot.png', await app.screenshot());
//  await app.close();                                   // or closeAllApps() in afterAll
//
// Each start copies the executable into a fresh temporary folder, so its "data" folder starts empty (or
// holds only `files`). The program is started with "--automation", the one way it accepts a session: by the
// driver (`webkitgtk:browserOptions`), or with `ownProcess` by the harness, which then also sees its exit status.
//
// Facts of this web view worth knowing: WebDriver pointer actions start an HTML5 drag but never drop it (use
// `drag`, or `pointerDrag`, which moves the real pointer); a screenshot waits for the next frame, which
// `screenshot` makes sure comes.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { copyFile, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

export interface AppElement {
  readonly [ELEMENT_KEY]: string;
}

// What a bridge call gave back: the command's value, or the value its promise was rejected with.
export type InvokeOutcome = { ok: true; value: unknown } | { ok: false; error: unknown };

export interface StartOptions {
  // Arguments besides "--automation".
  args?: string[];
  // Files to put in the data folder before the start, by path relative to it ("data.json").
  files?: Record<string, string | Uint8Array>;
  // How long to wait for the page to offer `velmoraHost`; 60 s by default.
  readyTimeoutMs?: number;
  // What the page must be true of to be driven, in place of offering `velmoraHost` (a page of another program).
  readyWhen?: string;
  // Start the program from the harness (the driver then attaches to it) rather than through the driver,
  // to read its exit status (`app.exited`) and output (`app.programOutput`).
  ownProcess?: boolean;
  // With `ownProcess`: variables set in the program's environment besides the test's own.
  env?: NodeJS.ProcessEnv;
  // With `ownProcess`: the command that runs the program, its arguments to follow, in place of a copy of the
  // built one (such as an installed program run as another user). `dir` and `dataDir` then mean nothing.
  command?: string[];
}

export function velmoraBinary(): string {
  const binary = process.env.VELMORA_BIN;
  if (!binary) throw new Error('VELMORA_BIN is not set: run through CTest (ui.app) or set it to build/bin/velmora');
  return binary;
}

export async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

// Waits until something listens on a loopback port, or fails when `gone` settles first.
async function waitForListener(port: number, gone: Promise<unknown>, timeoutMs = 60_000): Promise<void> {
  let ended = false;
  void gone.then(() => (ended = true));
  const deadline = Date.now() + timeoutMs;
  while (!ended && Date.now() < deadline) {
    const listening = await new Promise<boolean>((resolve) => {
      const socket = connect(port, '127.0.0.1');
      const settle = (result: boolean) => {
        socket.destroy();
        resolve(result);
      };
      socket.once('connect', () => settle(true)).once('error', () => settle(false));
      socket.setTimeout(1_000, () => settle(false));
    });
    if (listening) return;
    await sleep(100);
  }
  throw new Error(ended ? 'the program ended before it could be driven' : 'the program never offered automation');
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

// Where the program's window shows the page's top left corner on the X display.
function windowOrigin(): { x: number; y: number } {
  const ids = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Velmora$'], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean);
  if (ids.length !== 1) throw new Error(`expected one window titled Velmora, found ${ids.length}`);
  const info = execFileSync('xwininfo', ['-id', ids[0]], { encoding: 'utf8' });
  const field = (name: string) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)?.[1]);
  return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y') };
}

// Children of a process, read from /proc, so that the program the driver started can be ended by its pid.
function childPids(pid: number): number[] {
  try {
    return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean).map(Number);
  } catch {
    return [];
  }
}

async function ended(child: ChildProcess, ms: number): Promise<boolean> {
  if (child.exitCode !== null || child.signalCode !== null) return true;
  return Promise.race([
    new Promise<boolean>((resolve) => child.once('exit', () => resolve(true))),
    sleep(ms).then(() => false),
  ]);
}

export class App {
  // Driver output, for failure messages.
  readonly log: string[] = [];
  // With `ownProcess`: the program's standard output and error.
  readonly programOutput: string[] = [];
  // With `ownProcess`: the program's exit status once it has ended (null when ended by a signal).
  exited: Promise<number | null> = new Promise(() => undefined);
  private program?: ChildProcess;
  private driver?: ChildProcess;
  private base = '';
  private sessionId = '';

  private constructor(
    // The folder of this run's copy of the executable.
    readonly dir: string,
  ) {}

  get dataDir(): string {
    return join(this.dir, 'data');
  }

  static async start(options: StartOptions = {}): Promise<App> {
    const dir = await mkdtemp(join(tmpdir(), 'velmora-app-'));
    const binary = join(dir, 'velmora');
    if (!options.command) await copyFile(velmoraBinary(), binary);
    for (const [path, content] of Object.entries(options.files ?? {})) {
      await mkdir(dirname(join(dir, 'data', path)), { recursive: true });
      await writeFile(join(dir, 'data', path), content);
    }
    const app = new App(dir);
    openApps.add(app);
    const args = ['--automation', ...(options.args ?? [])];
    try {
      if (options.ownProcess) {
        const inspectorPort = await freePort();
        const target = `127.0.0.1:${inspectorPort}`;
        const [program, ...leading] = options.command ?? [binary];
        app.startProgram(program, [...leading, ...args], target, options.env);
        await waitForListener(inspectorPort, app.exited);
        await app.startDriver([`--target=${target}`]);
        await app.newSession({});
      } else {
        await app.startDriver([]);
        await app.newSession({ 'webkitgtk:browserOptions': { binary, args } });
      }
      await app.waitFor(options.readyWhen ?? 'typeof velmoraHost === "object" && document.readyState === "complete"', {
        timeoutMs: options.readyTimeoutMs ?? 60_000,
      });
    } catch (error) {
      const log = app.log.join('') + app.programOutput.join('');
      await app.close();
      throw new Error(`${String(error)}\n${log}`, { cause: error });
    }
    return app;
  }

  // With `ownProcess`: the program's process id.
  get pid(): number | undefined {
    return this.program?.pid;
  }

  // With `ownProcess`: the program's web processes, by pid.
  webProcesses(): number[] {
    const descendants = (pid: number): number[] => childPids(pid).flatMap((child) => [child, ...descendants(child)]);
    const command = (pid: number) => {
      try {
        return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
      } catch {
        return '';
      }
    };
    return this.program?.pid
      ? descendants(this.program.pid).filter((pid) => command(pid).startsWith('WebKitWebProces'))
      : [];
  }

  // With `ownProcess`: a new session on the same program. The driver drops a session whose page has crashed,
  // while the program goes on with a new web process.
  async reattach(): Promise<void> {
    await this.command('DELETE', '', undefined, 10_000).catch(() => undefined);
    await this.newSession({});
  }

  // Runs `body` as a function in the page (W3C Execute Script) and gives its result.
  async execute<T = unknown>(body: string, ...args: unknown[]): Promise<T> {
    return (await this.command('POST', 'execute/sync', { script: body, args })) as T;
  }

  // Like `execute`, with a callback as the last argument (`arguments[arguments.length - 1]`).
  async executeAsync<T = unknown>(body: string, ...args: unknown[]): Promise<T> {
    return (await this.command('POST', 'execute/async', { script: body, args })) as T;
  }

  // Calls a host command through the page's bridge, as the UI does.
  async invoke(command: string, args?: unknown): Promise<InvokeOutcome> {
    return this.executeAsync<InvokeOutcome>(
      `const done = arguments[2];
       velmoraHost.invoke(arguments[0], arguments[1]).then(
         (value) => done({ ok: true, value: value === undefined ? null : value }),
         (error) => done({ ok: false, error }));`,
      command,
      args,
    );
  }

  // Polls a page expression until it is truthy.
  async waitFor(expression: string, { timeoutMs = 10_000, intervalMs = 100 } = {}): Promise<void> {
    const deadline = Date.now() + timeoutMs;
    let lastError: unknown;
    while (Date.now() < deadline) {
      try {
        if (await this.execute<boolean>(`return !!(${expression});`)) return;
      } catch (error) {
        lastError = error;
      }
      await sleep(intervalMs);
    }
    throw new Error(`Timed out waiting for ${expression}${lastError ? ` (${String(lastError)})` : ''}`);
  }

  async find(css: string): Promise<AppElement> {
    return (await this.command('POST', 'element', { using: 'css selector', value: css })) as AppElement;
  }

  async findAll(css: string): Promise<AppElement[]> {
    return (await this.command('POST', 'elements', { using: 'css selector', value: css })) as AppElement[];
  }

  async click(target: AppElement | string): Promise<void> {
    await this.command('POST', `element/${await this.elementId(target)}/click`, {});
  }

  async type(target: AppElement | string, text: string): Promise<void> {
    await this.command('POST', `element/${await this.elementId(target)}/value`, { text });
  }

  async clear(target: AppElement | string): Promise<void> {
    await this.command('POST', `element/${await this.elementId(target)}/clear`, {});
  }

  async text(target: AppElement | string): Promise<string> {
    return (await this.command('GET', `element/${await this.elementId(target)}/text`)) as string;
  }

  // Presses keys on the focused element; WebDriver key codes such as '\uE007' (Enter) are allowed.
  async keys(text: string): Promise<void> {
    const actions = [...text].flatMap((key) => [
      { type: 'keyDown', value: key },
      { type: 'keyUp', value: key },
    ]);
    await this.command('POST', 'actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.command('DELETE', 'actions');
  }

  // Presses keys together (modifiers first), then releases them: `chord('\uE00A', '\uE015')` is Alt+↓.
  async chord(...keys: string[]): Promise<void> {
    const actions = [
      ...keys.map((value) => ({ type: 'keyDown', value })),
      ...keys.reverse().map((value) => ({ type: 'keyUp', value })),
    ];
    await this.command('POST', 'actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.command('DELETE', 'actions');
  }

  // HTML5 drag-and-drop from one element to another with synthesised drag events sharing one DataTransfer.
  // (Pointer actions start a drag in this web view but never drop it.)
  async drag(source: string, target: string, position: 'before' | 'after' | 'center' = 'center'): Promise<void> {
    await this.execute(
      `const [sourceCss, targetCss, position] = arguments;
       const source = document.querySelector(sourceCss), target = document.querySelector(targetCss);
       if (!source || !target) throw new Error('drag: element not found');
       const box = target.getBoundingClientRect();
       const y = position === 'before' ? box.top + 2 : position === 'after' ? box.bottom - 2 : box.top + box.height / 2;
       const x = box.left + box.width / 2;
       const dataTransfer = new DataTransfer();
       const fire = (element, type) => element.dispatchEvent(new DragEvent(type, {
         bubbles: true, cancelable: true, composed: true, dataTransfer, clientX: x, clientY: y }));
       fire(source, 'dragstart');
       fire(target, 'dragenter');
       fire(target, 'dragover');
       fire(target, 'drop');
       fire(source, 'dragend');`,
      source,
      target,
      position,
    );
  }

  // HTML5 drag-and-drop with the real X pointer (xdotool), through the window system's own drag and drop:
  // slower than `drag`, and needs the program's window to be the only one titled "Velmora" on the display.
  async pointerDrag(source: string, target: string): Promise<void> {
    const [[fromX, fromY], [toX, toY]] = await this.screenCentres(source, target);
    const pointer = (...args: (string | number)[]) => execFileSync('xdotool', args.map(String));
    pointer('mousemove', fromX, fromY);
    await sleep(100);
    pointer('mousedown', 1);
    // Small steps first, so that the drag starts, then to the target, where it must move again to be seen.
    for (let step = 1; step <= 10; step += 1) {
      pointer('mousemove', fromX + ((toX - fromX) * step) / 10, fromY + ((toY - fromY) * step) / 10);
      await sleep(40);
    }
    await sleep(200);
    pointer('mousemove', toX + 1, toY + 1);
    await sleep(200);
    pointer('mouseup', 1);
    await sleep(300);
  }

  // Moves the real X pointer over the element's centre, and presses there when asked.
  async pointerOver(css: string, { press = false } = {}): Promise<void> {
    const [[x, y]] = await this.screenCentres(css);
    execFileSync('xdotool', ['mousemove', String(x), String(y)]);
    if (press) execFileSync('xdotool', ['click', '1']);
  }

  // The centres of the elements on the X display, each scrolled into view first.
  private async screenCentres(...selectors: string[]): Promise<number[][]> {
    const centres = await this.execute<number[][]>(
      `return [...arguments].map((css) => {
         const element = document.querySelector(css);
         if (!element) throw new Error(css + ' not found');
         element.scrollIntoView({ block: 'center' });
         const box = element.getBoundingClientRect();
         return [box.left + box.width / 2, box.top + box.height / 2];
       });`,
      ...selectors,
    );
    const origin = windowOrigin();
    return centres.map(([x, y]) => [Math.round(origin.x + x), Math.round(origin.y + y)]);
  }

  // A PNG of the page.
  async screenshot(): Promise<Buffer> {
    // The driver waits for the next frame, and an idle page under Xvfb may draw none: keep a few coming
    // by changing one all but transparent pixel, removed again once the picture is taken.
    await this.execute(`
      const dot = document.createElement('div');
      dot.dataset.velmoraScreenshot = '';
      dot.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none;opacity:0.01';
      document.documentElement.append(dot);
      let frames = 0;
      const tick = () => {
        dot.style.opacity = frames++ % 2 ? '0.01' : '0.02';
        if (dot.isConnected && frames < 600) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);`);
    try {
      return Buffer.from((await this.command('GET', 'screenshot', undefined, 30_000)) as string, 'base64');
    } finally {
      await this.execute(`document.querySelectorAll('[data-velmora-screenshot]').forEach((dot) => dot.remove());`);
    }
  }

  async readData(path = 'data.json'): Promise<string> {
    return readFile(join(this.dataDir, path), 'utf8');
  }

  // Ends the session, the program and the driver, and removes the temporary folder.
  async close(): Promise<void> {
    openApps.delete(this);
    const driverChildren = this.driver?.pid ? childPids(this.driver.pid) : [];
    if (this.sessionId) {
      await this.command('DELETE', '', undefined, 10_000).catch(() => undefined);
      this.sessionId = '';
    }
    for (const child of [this.driver, this.program]) {
      if (!child) continue;
      child.kill('SIGTERM');
      if (!(await ended(child, 5_000))) child.kill('SIGKILL');
    }
    for (const pid of driverChildren) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
    await rm(this.dir, { recursive: true, force: true });
  }

  private async elementId(target: AppElement | string): Promise<string> {
    const element = typeof target === 'string' ? await this.find(target) : target;
    return element[ELEMENT_KEY];
  }

  private startProgram(
    binary: string,
    args: string[],
    inspectorTarget: string,
    extraEnv: NodeJS.ProcessEnv = {},
  ): void {
    // What the driver would set when it starts the program itself.
    const env = { ...process.env, ...extraEnv, WEBKIT_INSPECTOR_SERVER: inspectorTarget, GTK_OVERLAY_SCROLLING: '1' };
    const program = spawn(binary, args, { cwd: this.dir, env, stdio: ['ignore', 'pipe', 'pipe'] });
    this.program = program;
    this.exited = new Promise((resolve) => program.once('exit', (code) => resolve(code)));
    program.stdout?.on('data', (chunk: Buffer) => this.programOutput.push(chunk.toString()));
    program.stderr?.on('data', (chunk: Buffer) => this.programOutput.push(chunk.toString()));
  }

  private async startDriver(extraArgs: string[]): Promise<void> {
    const port = await freePort();
    this.base = `http://127.0.0.1:${port}`;
    const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1', ...extraArgs], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.driver = driver;
    driver.stdout?.on('data', (chunk: Buffer) => this.log.push(chunk.toString()));
    driver.stderr?.on('data', (chunk: Buffer) => this.log.push(chunk.toString()));
    const deadline = Date.now() + 20_000;
    while (Date.now() < deadline && driver.exitCode === null) {
      try {
        if ((await fetch(`${this.base}/status`)).ok) return;
      } catch {
        // not listening yet
      }
      await sleep(100);
    }
    throw new Error('WebKitWebDriver did not start');
  }

  private async newSession(alwaysMatch: Record<string, unknown>): Promise<void> {
    // A program that does not accept automation leaves this request hanging: hence the time limit.
    const value = (await this.request('POST', '/session', { capabilities: { alwaysMatch } }, 60_000)) as {
      sessionId: string;
    };
    this.sessionId = value.sessionId;
  }

  private async command(method: string, path: string, body?: unknown, timeoutMs = 60_000): Promise<unknown> {
    const suffix = path ? `/${path}` : '';
    return this.request(method, `/session/${this.sessionId}${suffix}`, body, timeoutMs);
  }

  private async request(method: string, path: string, body: unknown, timeoutMs: number): Promise<unknown> {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: body === undefined ? undefined : { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
    const reply = (await response.json()) as { value: unknown };
    if (!response.ok) {
      const { error, message } = (reply.value ?? {}) as { error?: string; message?: string };
      throw new Error(`WebDriver ${method} ${path}: ${error ?? response.status}: ${message ?? ''}`);
    }
    return reply.value;
  }
}

const openApps = new Set<App>();

export const startApp = (options?: StartOptions) => App.start(options);

// Closes every program still open; for afterAll/afterEach.
export async function closeAllApps(): Promise<void> {
  await Promise.all([...openApps].map((app) => app.close()));
}
