// The real program as a plain process, for tests of its start, single instance and tray: a copy of the
// executable in a temporary folder, its exit status and output, its windows on the X display, and a stand-in
// tray host on the session bus.
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { readdirSync, readlinkSync } from 'node:fs';
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { type App, velmoraBinary } from '../harness/webdriver';
import { type StandInMessage, StandInService } from './stand-in-service';

// The pid of the program a webdriver `App` runs, found by its executable.
export function programPid(app: App): number {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) === join(app.dir, 'velmora')) return Number(pid);
    } catch {
      // not ours, or gone
    }
  }
  throw new Error('the program is not running');
}

export const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitUntil(check: () => Promise<boolean> | boolean, what: string, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await check()) return;
    await sleep(100);
  }
  throw new Error(`Timed out waiting for ${what}`);
}

export interface Run {
  child: ChildProcess;
  output: string[];
  // Exit status, or null when ended by a signal.
  exited: Promise<number | null>;
}

// A copy of the executable in a folder of its own, so that each test starts with no "data".
export class ProgramCopy {
  private readonly runs: Run[] = [];
  private constructor(readonly dir: string) {}

  static async create(): Promise<ProgramCopy> {
    // A program left running by an earlier test would take over this test's launches.
    await waitUntil(async () => !(await instanceRunning()), 'no other program to hold the single-instance name');
    const dir = await mkdtemp(join(tmpdir(), 'velmora-program-'));
    await copyFile(velmoraBinary(), join(dir, 'velmora'));
    return new ProgramCopy(dir);
  }

  get binary(): string {
    return join(this.dir, 'velmora');
  }

  // `wrapper` is a command line the program runs under (such as a bus of its own).
  launch(args: string[] = [], env: NodeJS.ProcessEnv = process.env, wrapper: string[] = []): Run {
    const [command, ...rest] = [...wrapper, this.binary, ...args];
    const child = spawn(command, rest, { cwd: this.dir, env, stdio: ['ignore', 'pipe', 'pipe'] });
    const output: string[] = [];
    child.stdout?.on('data', (chunk: Buffer) => output.push(chunk.toString()));
    child.stderr?.on('data', (chunk: Buffer) => output.push(chunk.toString()));
    const exited = new Promise<number | null>((resolve) => child.once('exit', (code) => resolve(code)));
    const run = { child, output, exited };
    this.runs.push(run);
    return run;
  }

  // Ends every run still going (by its own pid), waits until the single-instance name is free again, so that
  // the next test's program does not hand over to this one, and removes the folder.
  async remove(): Promise<void> {
    for (const { child, exited } of this.runs) {
      if (child.exitCode !== null || child.signalCode !== null) continue;
      child.kill('SIGCONT');
      child.kill('SIGTERM');
      if ((await Promise.race([exited.then(() => true), sleep(5_000).then(() => false)])) === false) {
        child.kill('SIGKILL');
        await exited;
      }
    }
    await waitUntil(async () => !(await instanceRunning()), 'the single-instance name to be released');
    await rm(this.dir, { recursive: true, force: true });
  }
}

// A tool that is not there fails the test at once, by name, rather than reading as "no window" until a time-out.
function run(command: string, args: string[]): Promise<{ code: number; stdout: string }> {
  return new Promise((resolve, reject) => {
    execFile(command, args, { timeout: 10_000 }, (error, stdout) => {
      if (error?.code === 'ENOENT') return reject(new Error(`${command} is not installed (scripts/install-deps.sh)`));
      const code = error ? (typeof error.code === 'number' ? error.code : 1) : 0;
      resolve({ code, stdout });
    });
  });
}

// Whether a program holds the single-instance name on the session bus.
export async function instanceRunning(): Promise<boolean> {
  const { stdout } = await run('gdbus', [
    'call',
    '--session',
    '--dest',
    'org.freedesktop.DBus',
    '--object-path',
    '/org/freedesktop/DBus',
    '--method',
    'org.freedesktop.DBus.NameHasOwner',
    'org.velmora.Velmora',
  ]);
  return stdout.includes('true');
}

// The program's top-level windows titled "Velmora" that are mapped on the display.
export async function shownWindows(): Promise<string[]> {
  const { stdout } = await run('xdotool', ['search', '--onlyvisible', '--name', '^Velmora$']);
  return stdout.split('\n').filter(Boolean);
}

export async function windowGeometry(id: string): Promise<{ width: number; height: number; x: number; y: number }> {
  const { stdout } = await run('xwininfo', ['-id', id]);
  const field = (name: string) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(stdout)?.[1]);
  return {
    width: field('Width'),
    height: field('Height'),
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
  };
}

// How many colours a window shows (captured and counted by ImageMagick's `import`).
export function windowColours(id: string): Promise<number> {
  return new Promise((resolve, reject) =>
    execFile('import', ['-window', id, '-format', '%k', 'info:-'], (error, stdout, stderr) => {
      const colours = Number(stdout.trim());
      if (error || !Number.isInteger(colours))
        reject(new Error(`ImageMagick could not count the colours: ${stderr || error}`));
      else resolve(colours);
    }),
  );
}

// Unmaps a window behind its owner's back, which is what minimising is to an X client with no window manager.
export async function minimise(id: string): Promise<void> {
  await run('xdotool', ['windowunmap', id]);
}

// Sends the window manager's close request (WM_DELETE_WINDOW), as the title bar's close button does.
export async function requestClose(id: string): Promise<void> {
  await run('/usr/bin/python3', [fileURLToPath(new URL('./x11-close.py', import.meta.url)), id]);
}

// Listens, as a window manager would, for windows asking to be minimised (x11-minimise-requests.py).
export class MinimiseRequests {
  private readonly windows: number[] = [];
  private constructor(private readonly child: ChildProcess) {}

  static async start(): Promise<MinimiseRequests> {
    const script = fileURLToPath(new URL('./x11-minimise-requests.py', import.meta.url));
    const child = spawn('/usr/bin/python3', [script], { stdio: ['ignore', 'pipe', 'inherit'] });
    const listener = new MinimiseRequests(child);
    let ready = false;
    createInterface({ input: child.stdout! }).on('line', (line) => {
      if (line === 'ready') ready = true;
      else listener.windows.push(Number.parseInt(line, 16));
    });
    await waitUntil(() => ready, 'the minimise listener to start');
    return listener;
  }

  // Whether the window (an id as xdotool gives it) has asked to be minimised.
  askedBy(id: string): boolean {
    return this.windows.includes(Number(id));
  }

  stop(): void {
    this.child.kill('SIGTERM');
  }
}

type HostMessage = StandInMessage & { service?: string };

// The stand-in tray host (fake-tray-host.py): owns the watcher name and acts on items as a tray would.
export class FakeTrayHost {
  private constructor(private readonly host: StandInService<HostMessage>) {}

  // With `hostRegistered` false, the watcher says no tray host is there (a desktop that draws no tray).
  static async start({ hostRegistered = true } = {}): Promise<FakeTrayHost> {
    const args = hostRegistered ? [] : ['--no-host'];
    return new FakeTrayHost(await StandInService.start<HostMessage>('fake-tray-host.py', 'the tray host', { args }));
  }

  // Waits for an item to register and gives its service name.
  async registered(): Promise<string> {
    return (await this.host.next((message) => message.event === 'registered')).service!;
  }

  // Waits for an item to say that its tooltip changed.
  async toolTipChanged(): Promise<void> {
    await this.host.next((message) => message.event === 'new-tooltip');
  }

  // The tray host registers with the watcher, or goes, as a panel starting or quitting does.
  async setHostRegistered(registered: boolean): Promise<void> {
    await this.request('host', '', { registered });
  }

  async request(op: string, service: string, extra: Record<string, unknown> = {}): Promise<unknown> {
    return this.host.request({ op, service, ...extra });
  }

  stop(): Promise<void> {
    return this.host.stop();
  }
}
