// The tray icon of the real program, read and used by a stand-in tray host on the private session bus,
// and what closing the window does.
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { afterEach, describe, expect, test } from 'vitest';
import { closeAllApps, startApp } from '../harness/webdriver';
import { FakeTrayHost, minimise, ProgramCopy, requestClose, shownWindows, sleep, waitUntil } from './program';

let program: ProgramCopy | undefined;
let trayHost: FakeTrayHost | undefined;

afterEach(async () => {
  await closeAllApps();
  await program?.remove();
  await trayHost?.stop();
  program = undefined;
  trayHost = undefined;
  await waitUntil(async () => (await shownWindows()).length === 0, 'the windows of the test to go');
});

const shown = () => waitUntil(async () => (await shownWindows()).length === 1, 'the window shown');
const hidden = () => waitUntil(async () => (await shownWindows()).length === 0, 'the window hidden');

describe('tray icon', () => {
  test('registers with the tray host, shows its tooltip and its two-item menu, and opens the window', async () => {
    trayHost = await FakeTrayHost.start();
    program = await ProgramCopy.create();
    // As on a bare system: gdk-pixbuf finds no image loader module at all.
    const noLoaders = join(program.dir, 'no-loaders.cache');
    await writeFile(noLoaders, '');
    const run = program.launch(['--autostart'], { ...process.env, GDK_PIXBUF_MODULE_FILE: noLoaders });
    const item = await trayHost.registered();
    expect(item).toMatch(/^org\.kde\.StatusNotifierItem-\d+-1$/);

    const properties = (await trayHost.request('properties', item)) as Record<string, unknown>;
    expect(properties).toMatchObject({ ToolTip: ['', [], 'Velmora', ''], ItemIsMenu: false, Title: 'Velmora' });
    const pixmaps = properties.IconPixmap as Array<[number, number, number, number]>;
    expect(pixmaps.map(([width, height]) => `${width}x${height}`)).toEqual(
      [16, 22, 24, 32, 48, 64].map((size) => `${size}x${size}`),
    );
    for (const [width, height, bytes, drawn] of pixmaps) {
      expect(bytes).toBe(width * height * 4);
      expect(drawn).toBeGreaterThan((width * height) / 2);
    }
    const mapped = await readFile(`/proc/${run.child.pid}/maps`, 'utf8');
    expect(mapped).not.toMatch(/rsvg|pixbufloader/);

    const [, , children] = (await trayHost.request('layout', item)) as [
      number,
      unknown,
      Array<[number, Record<string, unknown>]>,
    ];
    expect(children.map(([, props]) => [props.label, props.enabled ?? true])).toEqual([
      ['Ouvrir Velmora', true],
      ['Quitter', true],
    ]);

    await sleep(300);
    expect(await shownWindows()).toHaveLength(0);
    await trayHost.request('activate', item);
    await shown();

    const [id] = await shownWindows();
    await minimise(id);
    await hidden();
    await trayHost.request('click', item, { label: 'Ouvrir Velmora' });
    await shown();

    await trayHost.request('click', item, { label: 'Quitter' });
    expect(await run.exited).toBe(0);
  });

  test('registers again with each new tray host, and the program runs without one', async () => {
    program = await ProgramCopy.create();
    const run = program.launch();
    await shown();
    trayHost = await FakeTrayHost.start();
    const item = await trayHost.registered();
    await trayHost.stop();
    trayHost = await FakeTrayHost.start();
    expect(await trayHost.registered()).toBe(item);
    expect(run.child.exitCode).toBe(null);
  });
});

describe('closing the window', () => {
  test('with close-to-tray on, hides it and keeps the page; "Quitter" still ends the program with 0', async () => {
    trayHost = await FakeTrayHost.start();
    const app = await startApp({ ownProcess: true });
    const item = await trayHost.registered();
    await shown();
    expect(await app.invoke('set_close_to_tray', { enabled: true })).toEqual({ ok: true, value: null });
    await app.execute('window.velmoraMarker = "kept";');

    await requestClose((await shownWindows())[0]);
    await hidden();
    await trayHost.request('activate', item);
    await shown();
    expect(await app.execute('return window.velmoraMarker;')).toBe('kept');

    await trayHost.request('click', item, { label: 'Quitter' });
    expect(await app.exited).toBe(0);
  });

  test('with close-to-tray off, ends the program with 0', async () => {
    const app = await startApp({ ownProcess: true });
    await shown();
    await requestClose((await shownWindows())[0]);
    expect(await app.exited).toBe(0);
  });
});
