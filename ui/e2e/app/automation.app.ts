// A WebDriver session is granted only to a program started for automation.
import { spawn } from 'node:child_process';
import { afterEach, expect, test } from 'vitest';
import { freePort } from '../harness/webdriver';
import { ProgramCopy, shownWindows, sleep, waitUntil } from './program';

let program: ProgramCopy | undefined;
const drivers: Array<ReturnType<typeof spawn>> = [];

afterEach(async () => {
  drivers.splice(0).forEach((driver) => driver.kill('SIGKILL'));
  await program?.remove();
  program = undefined;
});

test('a normal start refuses a session, even with the inspector address in its environment', async () => {
  program = await ProgramCopy.create();
  const target = `127.0.0.1:${await freePort()}`;
  program.launch([], { ...process.env, WEBKIT_INSPECTOR_SERVER: target });
  await waitUntil(async () => (await shownWindows()).length === 1, 'the window shown');

  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1', `--target=${target}`], {
    stdio: 'ignore',
  });
  drivers.push(driver);
  await waitUntil(
    async () => (await fetch(`http://127.0.0.1:${port}/status`).catch(() => undefined))?.ok === true,
    'the driver',
  );

  // Refused sessions are never answered: a few seconds without one is the refusal.
  const session = fetch(`http://127.0.0.1:${port}/session`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ capabilities: { alwaysMatch: {} } }),
    signal: AbortSignal.timeout(4_000),
  }).then(
    async (response) => (response.ok ? 'granted' : 'failed'),
    () => 'no answer',
  );
  expect(await session).not.toBe('granted');
  await sleep(0);
});
