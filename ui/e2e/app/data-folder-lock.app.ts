// One writer per data folder: whatever bus or mode a second start runs in, it never works in a data folder
// that a running program holds; it hands over to that program where the bus allows, and otherwise says why
// and ends without touching a file.
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';
import { ProgramCopy, type Run, shownWindows, sleep, waitUntil } from './program';

const BUSY_TEXT = 'Velmora est déjà ouvert sur ce dossier de données.';

let program: ProgramCopy;

beforeEach(async () => {
  program = await ProgramCopy.create();
});

afterEach(async () => {
  await program.remove();
  await waitUntil(async () => (await shownWindows()).length === 0, 'the windows of the test to go');
});

// Every entry under the folder with its size, modification time and content, to see that nothing changed.
function snapshot(folder: string): Record<string, string> {
  const entries: Record<string, string> = {};
  const walk = (path: string) => {
    for (const name of readdirSync(path)) {
      const entry = join(path, name);
      const status = statSync(entry);
      const content = status.isFile() ? createHash('sha256').update(readFileSync(entry)).digest('hex') : 'folder';
      entries[entry.slice(folder.length)] = `${status.size} ${status.mtimeMs} ${content}`;
      if (status.isDirectory()) walk(entry);
    }
  };
  walk(folder);
  return entries;
}

// Starts the first program and waits until it has written its first document (the example tasks).
async function firstProgram(args: string[]): Promise<Run> {
  const run = program.launch(args);
  const data = join(program.dir, 'data', 'data.json');
  await waitUntil(() => existsSync(data), 'the first program to save its first document', 60_000);
  await sleep(1_000); // its first saves are over
  return run;
}

// The program on a private session bus of its own, where no other instance can be reached.
function launchOnAnotherBus(args: string[] = []): Run {
  return program.launch(args, process.env, ['dbus-run-session', '--']);
}

describe('a second start on the same data folder', () => {
  test.each([
    { first: ['--automation'], second: [], how: 'beside a program under automation (no bus name)' },
    { first: ['--automation'], second: ['--automation'], how: 'both under automation' },
    { first: [], second: [], how: 'on another session bus', otherBus: true },
    { first: [], second: ['--automation'], how: 'under automation beside a plain start' },
  ])(
    '$how: says the folder is in use, ends with a failure status and touches nothing',
    async ({ first, second, otherBus }) => {
      const running = await firstProgram(first);
      const before = snapshot(join(program.dir, 'data'));
      const later = otherBus ? launchOnAnotherBus(second) : program.launch(second);
      expect(await later.exited).not.toBe(0);
      expect(later.output.join('')).toContain(BUSY_TEXT);
      expect(snapshot(join(program.dir, 'data'))).toEqual(before);
      expect(running.child.exitCode).toBe(null);
    },
  );

  test('on the same bus hands over to the running program and ends with 0', async () => {
    const running = await firstProgram([]);
    const later = program.launch([]);
    expect(await later.exited).toBe(0);
    expect(later.output.join('')).not.toContain(BUSY_TEXT);
    expect(running.child.exitCode).toBe(null);
  });

  test.each(['SIGTERM', 'SIGKILL'] as const)(
    'once the first program has ended by %s, a new start takes the folder',
    async (signal) => {
      const running = await firstProgram(['--automation']);
      running.child.kill(signal);
      await running.exited;
      const next = program.launch(['--automation']);
      await sleep(3_000);
      expect(next.child.exitCode).toBe(null);
      expect(next.output.join('')).not.toContain(BUSY_TEXT);
    },
  );
});

describe('a lock that cannot be taken', () => {
  afterEach(closeAllApps);

  test('a folder where the lock file should be: the window says why, and that another program could write', async () => {
    const app = await App.start({ files: { '.velmora.lock/autre': '' } });
    const expected =
      'Verrou du dossier de données impossible : Is a directory (os error 21). ' +
      'Un autre Velmora pourrait y écrire en même temps.';
    await waitUntil(
      async () =>
        (await app.execute<string>(`return document.querySelector('.toast > span')?.textContent ?? ''`)) === expected,
      'the toast about the lock',
      20_000,
    );
    await app.click('button[title="Paramètres"]');
    await app.waitFor(`document.querySelector('.settings-lock-failure')?.textContent === ${JSON.stringify(expected)}`);
  });
});
