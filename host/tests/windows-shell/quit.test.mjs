// How the Windows shell quits under Wine, with its stand-in web view: it waits for the page to say that its
// saves are done, though not for long, and not for a page that is gone. Run by scripts/with-wine-desktop.sh.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { Program, programFolder, until } from './driver.mjs';
import { chooseFromTrayMenu, closeWindow, lockIsFree, mainWindow } from './desktop.mjs';

// A start whose page offers a wait for its saves that ends when the test says so.
async function startWithSaves(env = {}) {
  const folder = programFolder();
  const program = await Program.start(folder, [], env);
  const page = await program.loaded();
  let saved;
  page.context.velmoraSavesDone = () => new Promise((resolve) => (saved = resolve));
  return { folder, program, page, asked: () => saved };
}

// Quits as the user does: the tray menu's "Quitter", or closing the window when closing quits, which hides it
// at once.
const quits = [
  ['the tray menu', () => chooseFromTrayMenu(1), true],
  ['closing the window', async () => closeWindow(await mainWindow()), false],
];

describe('quits', () => {
  for (const [name, quit, shownMeanwhile] of quits) {
    test(`from ${name} once the page's saves are done`, async () => {
      const { folder, program, page, asked } = await startWithSaves();
      try {
        await quit();
        const answer = await until(asked, 'the page asked for its saves');
        // Still running: a save made now is answered.
        assert.equal(await page.invoke('app_version'), '1.0.0');
        assert.equal(program.process.exitCode, null);
        assert.equal((await program.describe()).visible, shownMeanwhile);
        answer();
        assert.equal(await program.exited, 0);
        assert.ok(lockIsFree(folder), 'the lock released');
      } finally {
        await program.stop();
      }
    });
  }

  test('hears no "saves done" before it is asked to quit, nor from another origin', async () => {
    const { program, page, asked } = await startWithSaves({ VELMORA_STANDIN_SAVES_WAIT_MS: '600000' });
    try {
      page.context.chrome.webview.postMessage('velmora-saves-done');
      assert.equal(await page.invoke('app_version'), '1.0.0');
      assert.equal(program.process.exitCode, null);
      closeWindow(await mainWindow());
      await until(asked, 'the page asked for its saves');
      program.send({ do: 'post', source: 'https://elsewhere.example', message: 'velmora-saves-done' });
      assert.equal(await page.invoke('app_version'), '1.0.0');
      assert.equal(program.process.exitCode, null);
      asked()();
      assert.equal(await program.exited, 0);
    } finally {
      await program.stop();
    }
  });

  test('after the time limit when the page never answers', async () => {
    const { program, asked } = await startWithSaves({ VELMORA_STANDIN_SAVES_WAIT_MS: '300' });
    try {
      closeWindow(await mainWindow());
      await until(asked, 'the page asked for its saves');
      assert.equal(await program.exited, 0);
    } finally {
      await program.stop();
    }
  });

  test('at once when the page has no wait to offer, or its process ends while asked', async () => {
    const bare = await Program.start(programFolder(), [], { VELMORA_STANDIN_SAVES_WAIT_MS: '600000' });
    try {
      await bare.loaded();
      closeWindow(await mainWindow());
      assert.equal(await bare.exited, 0);
    } finally {
      await bare.stop();
    }
    const { program, asked } = await startWithSaves({ VELMORA_STANDIN_SAVES_WAIT_MS: '600000' });
    try {
      closeWindow(await mainWindow());
      await until(asked, 'the page asked for its saves');
      program.send({ do: 'crash' });
      assert.equal(await program.exited, 0);
      assert.equal(program.lines.filter((line) => line.kind === 'navigate').length, 1, 'no reload');
    } finally {
      await program.stop();
    }
  });
});
