// How the Windows shell starts and fails to under Wine, with its stand-in web view: with and without
// "--autostart", closed at once, handing over to a running copy, the data folder held elsewhere, no web view, and
// velmora.exe itself without a WebView2 runtime. Run by scripts/with-wine-desktop.sh.
import assert from 'node:assert/strict';
import { copyFileSync, existsSync, unlinkSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import { Program, programFolder, until, xWindows, xdotool } from './driver.mjs';
import { closeWindow, holdLock, lockIsFree, mainWindow, sleep, trayIconPlace } from './desktop.mjs';

const realProgram = process.env.VELMORA_EXE; // velmora.exe, when the WebView2 SDK was there to build it

describe('starts', () => {
  test('ends when its window is closed before the page asks to keep it in the tray', async () => {
    const folder = programFolder();
    const program = await Program.start(folder);
    await program.loaded();
    closeWindow(await mainWindow());
    assert.equal(await program.exited, 0);
    assert.ok(lockIsFree(folder), 'the lock released');
  });

  test('shown for an argument that is not exactly --autostart', async () => {
    const program = await Program.start(programFolder(), ['--Autostart', '--autostart=1', 'autostart']);
    try {
      await program.loaded();
      await until(async () => (await program.describe()).visible, 'the window shown');
    } finally {
      await program.stop();
    }
  });

  test('with --autostart, stays hidden with its icon in the tray', async () => {
    const program = await Program.start(programFolder(), ['--autostart']);
    try {
      await program.loaded();
      await trayIconPlace();
      const window = await program.describe();
      assert.deepEqual([window.visible, window.iconic], [false, false]);
    } finally {
      await program.stop();
    }
  });

  test('a second start hands over to the first and brings its window, and gives up when it is busy', async () => {
    const first = await Program.start(programFolder(), ['--autostart']);
    try {
      await first.loaded();
      const secondFolder = programFolder();
      const second = await Program.start(secondFolder, ['un', 'argument']);
      assert.equal(await second.exited, 0);
      assert.equal(second.socket, undefined, 'the second start made no view');
      assert.equal(existsSync(join(secondFolder, 'data', '.velmora.lock')), false, 'nor touched its data');
      await until(async () => (await first.describe()).visible, 'the first window shown');
      // Minimised through the window manager, a second launch restores it, and its view draws again.
      await xdotool('windowminimize', await mainWindow());
      await until(async () => (await first.describe()).iconic, 'the window minimised');
      const hiddenView = first.lines.length;
      assert.equal(await (await Program.start(programFolder())).exited, 0);
      await until(async () => !(await first.describe()).iconic, 'the window restored');
      assert.ok(first.lines.slice(hiddenView).some((l) => l.kind === 'visible' && l.visible));
      // Busy for four seconds: the later start waits about one, then ends without it.
      const from = first.lines.length;
      first.send({ do: 'block', milliseconds: 4000 });
      await sleep(200);
      const started = Date.now();
      const third = await Program.start(programFolder());
      assert.equal(await third.exited, 0);
      assert.ok(Date.now() - started < 3500, `gave up after ${Date.now() - started} ms`);
      assert.equal(
        first.lines.slice(from).some((l) => l.kind === 'unblocked'),
        false,
        'before the first was free',
      );
    } finally {
      await first.stop();
    }
  });

  test('says so and ends when another program holds the data folder', async () => {
    const folder = programFolder();
    const holder = await holdLock(folder);
    try {
      const program = await Program.start(folder);
      assert.equal(await program.exited, 1);
      assert.match(program.stderr, /Velmora est déjà ouvert sur ce dossier de données\./);
      assert.equal(program.socket, undefined);
      assert.equal(existsSync(join(folder, 'data', 'data.json')), false);
    } finally {
      holder.kill();
    }
  });

  test('reports a web view that cannot be made and ends with a failure', async () => {
    const program = await Program.start(programFolder(), [], {
      VELMORA_STANDIN_FAIL: 'le moteur est introuvable',
    });
    assert.equal(await program.exited, 1);
    assert.match(program.stderr, /^Erreur au lancement de Velmora: le moteur est introuvable\r?\n$/);
    assert.deepEqual(await xWindows('Velmora'), []);
  });

  // The real program: Wine has no WebView2 runtime, which velmora.exe must report rather than hang or vanish.
  test('velmora.exe says when the WebView2 runtime or its loader is missing', { skip: !realProgram }, async () => {
    const folder = programFolder();
    copyFileSync(realProgram, join(folder, 'velmora.exe'));
    copyFileSync(join(dirname(realProgram), 'WebView2Loader.dll'), join(folder, 'WebView2Loader.dll'));
    const cases = [
      [true, /^Erreur au lancement de Velmora: le moteur WebView2 est introuvable \(0x[0-9A-F]{8}\)\r?\n$/],
      [false, /^Erreur au lancement de Velmora: WebView2Loader\.dll est introuvable à côté de velmora\.exe\r?\n$/],
    ];
    for (const [withLoader, message] of cases) {
      if (!withLoader) unlinkSync(join(folder, 'WebView2Loader.dll'));
      const program = await Program.start(folder);
      assert.equal(await program.exited, 1);
      assert.match(program.stderr, message);
      assert.deepEqual(await xWindows('Velmora'), []);
    }
  });
});
