// The real program as a process: its start options, its window and the single instance.
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import {
  FakeTrayHost,
  minimise,
  ProgramCopy,
  type Run,
  shownWindows,
  sleep,
  waitUntil,
  windowGeometry,
} from './program';

let program: ProgramCopy;
let trayHost: FakeTrayHost | undefined;

beforeEach(async () => {
  program = await ProgramCopy.create();
});

afterEach(async () => {
  await program.remove();
  await trayHost?.stop();
  trayHost = undefined;
  await waitUntil(async () => (await shownWindows()).length === 0, 'the windows of the test to go');
});

const oneWindowShown = (run?: Run) =>
  waitUntil(async () => (await shownWindows()).length === 1, 'the window shown').catch((error: Error) => {
    const state = run
      ? ` (program ${run.child.exitCode === null ? 'running' : `ended with ${run.child.exitCode}`}:` +
        ` ${run.output.join('').slice(-2_000)})`
      : '';
    throw new Error(error.message + state);
  });

// Starts the program and waits until its start-up is over: its tray icon registers, shown or not; or, with
// no tray host on the bus, its window is shown.
async function launchAndSettle(args: string[], { withTrayHost = true } = {}) {
  if (!withTrayHost) {
    const run = program.launch(args);
    await oneWindowShown(run);
    return run;
  }
  trayHost = await FakeTrayHost.start();
  const run = program.launch(args);
  await trayHost.registered();
  await sleep(500);
  return run;
}

function normalHints(id: string): Promise<string> {
  return new Promise((resolve) => execFile('xprop', ['-id', id, 'WM_NORMAL_HINTS'], (_, stdout) => resolve(stdout)));
}

describe('start', () => {
  test.each([
    { args: ['--autostart'], shown: false },
    { args: ['extra', '--autostart', 'file.txt'], shown: false },
    { args: ['--', '--AUTOSTART'], shown: true },
    { args: ['file.txt'], shown: true },
    { args: [], shown: true },
  ])('with $args the window is shown: $shown', async ({ args, shown }) => {
    const run = await launchAndSettle(args);
    if (shown) await oneWindowShown(run);
    else expect(await shownWindows()).toHaveLength(0);
    expect(run.child.exitCode).toBe(null);
  });

  test('the page starts while the window stays hidden', async () => {
    trayHost = await FakeTrayHost.start();
    program.launch(['--autostart']);
    // On a first start the page adds the example tasks and saves them.
    await waitUntil(() => existsSync(join(program.dir, 'data', 'data.json')), 'the page to save its first document');
    expect(await shownWindows()).toHaveLength(0);
  });

  test('the window is centred at 1360 × 840, no smaller than 960 × 600', async () => {
    const run = program.launch();
    await oneWindowShown(run);
    const [id] = await shownWindows();
    // The test display is 1600 × 1000.
    expect(await windowGeometry(id)).toEqual({ width: 1360, height: 840, x: 120, y: 80 });
    expect(await normalHints(id)).toMatch(/minimum size: 960 by 600/);
  });

  test('without a display it says why and ends with a failure status', async () => {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const run = program.launch([], env);
    expect(await run.exited).not.toBe(0);
    expect(run.output.join('')).toMatch(/^Erreur au lancement de Velmora: .+/m);
  });
});

describe('a second launch', () => {
  test.each([
    { first: ['--autostart'], second: [], how: 'hidden' },
    { first: [], second: ['--autostart'], how: 'minimised', minimised: true },
    { first: [], second: ['file.txt'], how: 'shown' },
    { first: [], second: [], how: 'minimised, with no tray host', minimised: true, withTrayHost: false },
  ])('brings back the window $how and ends with 0', async ({ first, second, minimised, withTrayHost }) => {
    const running = await launchAndSettle(first, { withTrayHost });
    if (minimised) {
      const [id] = await shownWindows();
      await minimise(id);
      await waitUntil(async () => (await shownWindows()).length === 0, 'the window minimised');
    }
    const later = program.launch(second);
    expect(await later.exited).toBe(0);
    await oneWindowShown(running);
    await sleep(300);
    expect(await shownWindows()).toHaveLength(1);
    expect(running.child.exitCode).toBe(null);
  });

  test('gives up with 0 after about a second when the running one does not answer', async () => {
    const running = await launchAndSettle([]);
    running.child.kill('SIGSTOP');
    try {
      const started = Date.now();
      const later = program.launch();
      expect(await later.exited).toBe(0);
      const took = Date.now() - started;
      expect(took).toBeGreaterThanOrEqual(900);
      expect(took).toBeLessThan(10_000); // far below the bus's own time limits, even on a busy machine
    } finally {
      running.child.kill('SIGCONT');
    }
  });
});
