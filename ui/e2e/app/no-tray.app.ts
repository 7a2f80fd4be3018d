// The real program on a desktop without a tray (no status notifier host registered, as on stock GNOME): the
// window stays within reach — closing it with close-to-tray on minimises it, a hidden start is a minimised one —
// and the settings say why; once a tray host is there, the program behaves as with a tray.
import { execFile } from 'node:child_process';
import { afterEach, describe, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { FakeTrayHost, MinimiseRequests, ProgramCopy, requestClose, shownWindows, sleep, waitUntil } from './program';

const NO_TRAY_HINT = 'Aucune zone de notification sur ce bureau : la croix réduit la fenêtre.';

let program: ProgramCopy | undefined;
let trayHost: FakeTrayHost | undefined;
let minimiseRequests: MinimiseRequests | undefined;

afterEach(async () => {
  await closeAllApps();
  await program?.remove();
  await trayHost?.stop();
  minimiseRequests?.stop();
  program = trayHost = minimiseRequests = undefined;
  await waitUntil(async () => (await shownWindows()).length === 0, 'the windows of the test to go');
});

const oneWindow = async () => {
  await waitUntil(async () => (await shownWindows()).length === 1, 'the window shown');
  return (await shownWindows())[0];
};

function wmHints(id: string): Promise<string> {
  return new Promise((resolve) => execFile('xprop', ['-id', id, 'WM_HINTS'], (_, stdout) => resolve(stdout)));
}

// Opens the settings dialog and tells whether it shows the no-tray hint under the close-to-tray switch.
async function settingsShowNoTrayHint(app: App): Promise<boolean> {
  await app.click('button[title="Paramètres"]');
  await app.waitFor(`document.querySelector('[role="dialog"][aria-label="Paramètres"] .toggle-row')`);
  await sleep(300); // the host's answer
  return app.execute<boolean>(
    `const hint = document.querySelector('.settings-no-tray');
     return !!hint && hint.textContent === arguments[0] &&
       hint.previousElementSibling.textContent.startsWith('Fermer dans la zone de notification');`,
    NO_TRAY_HINT,
  );
}

describe('without a tray host', () => {
  test.each([
    { how: 'no watcher on the bus', watcher: false },
    { how: 'a watcher with no host', watcher: true },
  ])('($how) "--autostart" starts minimised', async ({ watcher }) => {
    if (watcher) trayHost = await FakeTrayHost.start({ hostRegistered: false });
    program = await ProgramCopy.create();
    const run = program.launch(['--autostart']);
    const id = await oneWindow(); // with no window manager here, a minimised window stays mapped
    expect(await wmHints(id)).toMatch(/Initial state is Iconic State/);
    expect(run.child.exitCode).toBe(null);
  });

  test('closing with close-to-tray on minimises the window, and hides it again once a tray host is there', async () => {
    trayHost = await FakeTrayHost.start({ hostRegistered: false });
    minimiseRequests = await MinimiseRequests.start();
    const app = await startApp({ ownProcess: true });
    await trayHost.registered();
    expect(await app.invoke('get_tray_available')).toEqual({ ok: true, value: false });
    expect(await app.invoke('set_close_to_tray', { enabled: true })).toEqual({ ok: true, value: null });
    const id = await oneWindow();
    await requestClose(id);
    await waitUntil(() => minimiseRequests!.askedBy(id), 'the window to ask to be minimised');
    expect(await shownWindows()).toEqual([id]);

    await trayHost.setHostRegistered(true);
    await waitUntil(
      async () =>
        (await app.invoke('get_tray_available')).ok === true &&
        ((await app.invoke('get_tray_available')) as { value: unknown }).value === true,
      'the host to see the tray',
    );
    await requestClose(id);
    await waitUntil(async () => (await shownWindows()).length === 0, 'the window hidden into the tray');
  });

  test('the settings say the cross minimises, and stop saying it once a tray host is there', async () => {
    trayHost = await FakeTrayHost.start({ hostRegistered: false });
    const app = await startApp({ ownProcess: true });
    await trayHost.registered();
    expect(await settingsShowNoTrayHint(app)).toBe(true);
    await app.keys('\uE00C'); // Escape closes the dialog
    await trayHost.setHostRegistered(true);
    await waitUntil(
      async () => ((await app.invoke('get_tray_available')) as { value: unknown }).value === true,
      'the tray seen',
    );
    expect(await settingsShowNoTrayHint(app)).toBe(false);
  });
});

describe('with a tray host that goes away', () => {
  test('closing minimises instead of hiding', async () => {
    trayHost = await FakeTrayHost.start();
    minimiseRequests = await MinimiseRequests.start();
    const app = await startApp({ ownProcess: true });
    await trayHost.registered();
    await app.invoke('set_close_to_tray', { enabled: true });
    await trayHost.setHostRegistered(false);
    await waitUntil(
      async () => ((await app.invoke('get_tray_available')) as { value: unknown }).value === false,
      'the tray gone',
    );
    const id = await oneWindow();
    await requestClose(id);
    await waitUntil(() => minimiseRequests!.askedBy(id), 'the window to ask to be minimised');
    expect(await shownWindows()).toEqual([id]);
  });
});
