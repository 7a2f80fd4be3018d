// The real program's command line: what it answers on the terminal, without a window.
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { afterEach, beforeEach, expect, test } from 'vitest';
import { join } from 'node:path';
import { ProgramCopy } from './program';

let program: ProgramCopy;

beforeEach(async () => {
  program = await ProgramCopy.create();
});

afterEach(async () => {
  await program.remove();
});

const refused = (option: string) =>
  `velmora : option inconnue « ${option} »\nEssayez « velmora --help » pour voir les options.\n`;

// Without a display: a program that tried to open its window would end with "Erreur au lancement" and 1.
test.each([
  { args: ['--help'], status: 0, stdout: /^Utilisation : velmora \[OPTION\]\n[^]*--autostart[^]*--version/ },
  { args: ['file.txt', '--help'], status: 0, stdout: /^Utilisation : velmora / },
  { args: ['--version'], status: 0, stdout: /^Velmora 1\.0\.0\n$/ },
  { args: ['--verbose'], status: 2, stderr: refused('--verbose') },
  { args: ['--AUTOSTART'], status: 2, stderr: refused('--AUTOSTART') },
  { args: ['--autostart=1', '--help'], status: 2, stderr: refused('--autostart=1') },
  { args: ['--autostart', '-x', '-y'], status: 2, stderr: refused('-x') },
])('$args ends with $status', async ({ args, status, stdout, stderr }) => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const [code, out, err] = await new Promise<[number, string, string]>((resolve) =>
    execFile(program.binary, args, { env, timeout: 10_000 }, (error, out, err) =>
      resolve([typeof error?.code === 'number' ? error.code : error ? -1 : 0, out, err]),
    ),
  );
  expect(code).toBe(status);
  if (stdout) expect(out).toMatch(stdout);
  else expect(out).toBe('');
  expect(err).toBe(stderr ?? '');
  expect(existsSync(join(program.dir, 'data'))).toBe(false);
});
