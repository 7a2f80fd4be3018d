// The program installed from its Debian package (unpacked into a throwaway root by scripts/test-package.sh),
// started as an unprivileged user with a home of its own: nobody when the tests run as root, else the tests'
// own user. Its data goes to that user's ~/.local/share/velmora, whatever it may write beside the executable.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import {
  chmodSync,
  chownSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { afterAll, afterEach, beforeAll, expect, test } from 'vitest';
import { type App, closeAllApps, startApp, velmoraBinary } from '../harness/webdriver';
import { waitUntil } from '../app/program';

const BUSY_TEXT = 'Velmora est déjà ouvert sur ce dossier de données.';

function required(name: string): string {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run through scripts/test-package.sh (CTest's package.installed)`);
  return value;
}

const installed = join(required('VELMORA_PACKAGE_ROOT'), 'usr/lib/velmora/velmora');
const asRoot = process.getuid?.() === 0;
const user = asRoot ? { uid: 65534, gid: 65534 } : { uid: process.getuid!(), gid: process.getgid!() };

let home: string;
let dataDir: string;
let bus: ChildProcess;
let busAddress = '';

// A command line that runs `command` as the user, in the user's own environment: a home of its own, no XDG
// folders but the defaults under it, the test display, and the user's own session bus.
function asUser(command: string[]): string[] {
  const become = asRoot ? ['setpriv', '--reuid=nobody', '--regid=nogroup', '--clear-groups', '--'] : [];
  const unset = ['XDG_DATA_HOME', 'XDG_CONFIG_HOME', 'XDG_CACHE_HOME', 'XDG_RUNTIME_DIR'].flatMap((name) => [
    '-u',
    name,
  ]);
  const set = [`HOME=${home}`, `XAUTHORITY=${home}/.Xauthority`];
  if (busAddress) set.push(`DBUS_SESSION_BUS_ADDRESS=${busAddress}`);
  return [...become, 'env', ...unset, ...set, ...command];
}

function ownedByUser(path: string): void {
  chownSync(path, user.uid, user.gid);
}

beforeAll(async () => {
  home = mkdtempSync(join(tmpdir(), 'velmora-user-'));
  dataDir = join(home, '.local', 'share', 'velmora');
  copyFileSync(required('XAUTHORITY'), join(home, '.Xauthority'));
  for (const path of [home, join(home, '.Xauthority')]) ownedByUser(path);
  // The test's bus belongs to another user, who alone may use it: the user gets one of its own, which, like
  // the test's, starts none of the machine's services.
  const config = join(home, 'session-bus.conf');
  writeFileSync(
    config,
    `<busconfig><type>session</type><listen>unix:dir=${home}</listen><auth>EXTERNAL</auth>
     <policy context="default"><allow send_destination="*"/><allow eavesdrop="true"/><allow own="*"/></policy></busconfig>`,
  );
  const [command, ...args] = asUser(['dbus-daemon', `--config-file=${config}`, '--nofork', '--print-address=1']);
  bus = spawn(command, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  createInterface({ input: bus.stdout! }).once('line', (line) => (busAddress = line.trim()));
  await waitUntil(() => busAddress !== '', "the user's session bus to start");
});

afterEach(closeAllApps);

afterAll(() => {
  bus?.kill('SIGTERM');
  if (home) rmSync(home, { recursive: true, force: true });
});

const start = (program: string) => startApp({ ownProcess: true, command: asUser([program]) });

type Stored = {
  tasks: { id: string; title: string; parentId: string | null }[];
  settings: { examplesSeeded?: boolean };
};

async function stored(until: (document: Stored) => boolean, what: string): Promise<Stored> {
  let document: Stored | undefined;
  await waitUntil(() => {
    try {
      document = JSON.parse(readFileSync(join(dataDir, 'data.json'), 'utf8')) as Stored;
      return until(document);
    } catch {
      return false;
    }
  }, what);
  return document!;
}

// The program's own start as a plain process: its exit status and what it wrote.
function runAsUser(program: string, args: string[] = []): Promise<{ status: number | null; output: string }> {
  const [command, ...rest] = asUser([program, ...args]);
  const child = spawn(command, rest, { stdio: ['ignore', 'pipe', 'pipe'] });
  const output: string[] = [];
  child.stdout.on('data', (chunk: Buffer) => output.push(chunk.toString()));
  child.stderr.on('data', (chunk: Buffer) => output.push(chunk.toString()));
  return new Promise((resolve) => child.once('exit', (status) => resolve({ status, output: output.join('') })));
}

test("keeps the user's data in ~/.local/share/velmora, one program at a time, and over a restart", async () => {
  let app: App = await start(installed);
  expect(await app.invoke('get_data_dir')).toEqual({ ok: true, value: dataDir });
  await app.waitFor(`document.querySelector('.sidebar-footer .nav-item')?.title === ${JSON.stringify(dataDir)}`);
  const first = await stored((d) => d.settings.examplesSeeded === true && d.tasks.length > 0, 'the example data');
  expect(statSync(join(dataDir, 'data.json')).uid).toBe(user.uid);
  expect(existsSync(join(dataDir, '.velmora.lock'))).toBe(true);
  for (const task of first.tasks.filter((t) => t.parentId === null)) {
    expect(existsSync(join(dataDir, 'Taches', task.id))).toBe(true);
  }
  expect(readdirSync(dirname(installed)).sort()).toEqual(['installed', 'velmora']);

  await app.click('button[title="Créer une tâche (C)"]');
  await app.waitFor(`document.querySelector('.modal input[placeholder="Que faut-il faire ?"]')`);
  await app.type('.modal input[placeholder="Que faut-il faire ?"]', 'Préparer le paquet');
  await app.click('.modal .btn-primary');
  const changed = await stored((d) => d.tasks.some((t) => t.title === 'Préparer le paquet'), 'the new task saved');
  const added = changed.tasks.find((t) => t.title === 'Préparer le paquet')!;
  await waitUntil(() => existsSync(join(dataDir, 'Taches', added.id)), "the new task's folder");

  const second = await runAsUser(installed);
  expect(second.status).toBe(1);
  expect(second.output).toContain(BUSY_TEXT);

  // Login start runs this same executable, hidden.
  expect(await app.invoke('set_autostart', { enabled: true })).toEqual({ ok: true, value: null });
  const entry = readFileSync(join(home, '.config', 'autostart', 'velmora.desktop'), 'utf8');
  expect(entry).toContain(`\nExec="${installed}" --autostart\n`);

  await app.close();
  app = await start(installed);
  await app.waitFor(`document.body.textContent.includes('Préparer le paquet')`, { timeoutMs: 30_000 });
  await app.close();
});

test('passes over a data folder beside the executable that the user cannot write', async () => {
  const beside = join(dirname(installed), 'data');
  mkdirSync(beside);
  chmodSync(beside, 0o555);
  try {
    const app = await start(installed);
    expect(await app.invoke('get_data_dir')).toEqual({ ok: true, value: dataDir });
    await app.close();
    expect(readdirSync(beside)).toEqual([]);
  } finally {
    rmSync(beside, { recursive: true });
  }
});

test("the build's program, copied anywhere, keeps its data beside itself", async () => {
  expect(existsSync(join(dirname(velmoraBinary()), 'installed'))).toBe(false);
  const folder = mkdtempSync(join(tmpdir(), 'velmora-portable-'));
  try {
    copyFileSync(velmoraBinary(), join(folder, 'velmora'));
    ownedByUser(folder);
    const app = await start(join(folder, 'velmora'));
    expect(await app.invoke('get_data_dir')).toEqual({ ok: true, value: join(folder, 'data') });
    await app.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('answers --version with the package version, and its manual page names every option of --help', async () => {
  expect(await runAsUser(installed, ['--version'])).toEqual({
    status: 0,
    output: `Velmora ${required('VELMORA_PACKAGE_VERSION')}\n`,
  });
  const help = await runAsUser(installed, ['--help']);
  expect(help.status).toBe(0);
  const options = [...help.output.matchAll(/^ {2}(--[a-z]+)/gm)].map((match) => match[1]);
  expect(options).toEqual(['--autostart', '--help', '--version']);
  const manual = execFileSync('zcat', [join(dirname(installed), '../../share/man/man1/velmora.1.gz')], {
    encoding: 'utf8',
  }).replaceAll('\\-', '-');
  for (const option of options) expect(manual).toContain(`.B ${option}`);
});
