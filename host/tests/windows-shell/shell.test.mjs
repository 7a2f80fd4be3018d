// The Windows shell under Wine, with its stand-in web view, once started and shown: the order of its start, the
// page's files, navigation and calls, the data files, crashes, the lock, closing to the tray, the tray icon and
// its menu. Run by scripts/with-wine-desktop.sh.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import vm from 'node:vm';
import { after, before, describe, test } from 'node:test';
import { Program, isMapped, origin, programFolder, until } from './driver.mjs';
import { chooseFromTrayMenu, click, closeWindow, lockIsFree, mainWindow, sleep, trayIconPlace } from './desktop.mjs';

describe('a shown start', () => {
  let folder;
  let program;
  // The page shown now: each load makes a new one.
  const page = () => program.page;
  before(async () => {
    folder = programFolder();
    program = await Program.start(folder);
    await program.loaded();
  });
  after(() => program.stop());

  test('installs the bridge before the first page, then loads the start page and shows the window', async () => {
    const kinds = program.lines.map((line) => line.kind);
    const firstNavigation = kinds.indexOf('navigate');
    assert.ok(kinds.indexOf('script') >= 0 && kinds.indexOf('script') < firstNavigation, kinds.join());
    const start = program.lines[firstNavigation];
    assert.equal(start.uri, `${origin}/index.html`);
    assert.equal(start.status, 200);
    assert.equal(start.contentType, 'text/html; charset=utf-8');
    assert.match(start.body, /<div id="app"|<script/);
    const window = await mainWindow();
    await until(() => isMapped(window), 'the window mapped');
    const bounds = program.lines.filter((line) => line.kind === 'bounds').at(-1);
    assert.ok(bounds.width > 1000 && bounds.height > 600, JSON.stringify(bounds));
  });

  test('serves the bundle at the private origin with its types, and nothing else', async () => {
    const script = /src="([^"]+\.js)"/.exec(program.lines.find((l) => l.kind === 'navigate').body)[1];
    const style = /href="([^"]+\.css)"/.exec(program.lines.find((l) => l.kind === 'navigate').body)[1];
    const cases = [
      [`${origin}/`, 200, 'text/html; charset=utf-8'],
      [`${origin}${script}`, 200, 'text/javascript; charset=utf-8'],
      [`${origin}${style}?v=1#x`, 200, 'text/css; charset=utf-8'],
      [`${origin}/stopped.html`, 200, 'text/html; charset=utf-8'],
      [`${origin}/missing.js`, 404, 'text/plain; charset=utf-8'],
      [`${origin}/../index.html`, 404, 'text/plain; charset=utf-8'],
      ['https://velmora.local.example/index.html', 404, 'text/plain; charset=utf-8'],
      ['https://example.com/index.html', 404, 'text/plain; charset=utf-8'],
    ];
    for (const [uri, status, type] of cases) {
      const response = await program.fetch(uri);
      assert.deepEqual([response.status, response.contentType], [status, type], uri);
    }
    const posted = await program.fetch(`${origin}/index.html`, 'POST');
    assert.equal(posted.status, 404);
  });

  test('keeps navigation to the app origin', async () => {
    const cases = [
      [`${origin}/index.html#task`, true],
      ['https://example.com/', false],
      ['https://velmora.local.example/', false],
      ['https://velmora.local@example.com/', false],
      ['http://velmora.local/', false],
      ['file:///C:/windows/win.ini', false],
    ];
    for (const [uri, allowed] of cases) assert.equal((await program.navigation(uri)).allowed, allowed, uri);
  });

  test('answers the page through the bridge, with its token, from its origin only', async () => {
    assert.equal(await page().invoke('app_version'), '1.0.0');
    await assert.rejects(page().invoke('no_such_command'), /not found/);
    // A call without the token, and calls from elsewhere or without an id: refused, or never answered.
    const from = program.lines.length;
    program.send({
      do: 'post',
      source: `${origin}/index.html`,
      message: '99:{"token":"x","command":"app_version"}',
    });
    const refused = await until(() => program.lines.slice(from).find((l) => l.kind === 'post'), 'the refusal');
    assert.deepEqual(JSON.parse(refused.json), {
      id: 99,
      answer: { ok: false, error: 'Appel refusé' },
    });
    const token = /const token = '([^']+)'/.exec(program.scripts[0])[1];
    const call = JSON.stringify({ token, command: 'app_version' });
    const quiet = program.lines.length;
    program.send({
      do: 'post',
      source: 'https://example.com/',
      message: `7:${call}`,
    });
    program.send({
      do: 'post',
      source: 'https://velmora.local.example/',
      message: `8:${call}`,
    });
    program.send({ do: 'post', source: `${origin}/index.html`, message: call });
    program.send({
      do: 'post',
      source: `${origin}/index.html`,
      message: `0:${call}`,
    });
    program.send({
      do: 'post',
      source: `${origin}/index.html`,
      message: `10:${call}`,
    });
    const answered = await until(() => program.lines.slice(quiet).filter((l) => l.kind === 'post'), 'an answer');
    await sleep(300);
    const answers = program.lines.slice(quiet).filter((l) => l.kind === 'post');
    assert.deepEqual(
      answers.map((l) => JSON.parse(l.json).id),
      [10],
      `only the well-formed call from the app's origin: ${answered.length}`,
    );
  });

  test('keeps its token from page code that runs after it', async () => {
    const context = page().context;
    const seen = [];
    context.record = (value) => seen.push(value);
    vm.runInContext(
      `Object.defineProperty(Object.getPrototypeOf({}), 'toJSON', {
         configurable: true,
         get() { record(this); return undefined; },
       });
       const original = chrome.webview.postMessage;
       chrome.webview.postMessage = function (message) { record(message); return original.call(this, message); };`,
      context,
    );
    try {
      assert.equal(await context.velmoraHost.invoke('app_version'), '1.0.0');
      assert.equal(await context.velmoraHost.loadDocument(), null);
    } finally {
      vm.runInContext('delete Object.getPrototypeOf({}).toJSON', context);
    }
    const token = /const token = '([^']+)'/.exec(program.scripts[0])[1];
    const leaked = seen.filter((value) => JSON.stringify(value ?? null).includes(token) || value?.token === token);
    assert.deepEqual(leaked, [], 'nothing the page wrapped saw the token');
  });

  test('saves and loads the document through the Windows file calls', async () => {
    assert.equal(await page().context.velmoraHost.loadDocument(), null, 'no document yet');
    const document = JSON.stringify({
      version: 1,
      tasks: [{ id: 't1', title: 'Écrire à Zoé « vite »' }],
    });
    await page().invoke('save_data', { json: document });
    assert.equal(readFileSync(join(folder, 'data', 'data.json'), 'utf8'), document);
    assert.equal(existsSync(join(folder, 'data', 'data.json.tmp')), false);
    assert.equal(await page().invoke('load_data'), document);
    assert.equal(await page().context.velmoraHost.loadDocument(), document);
    // The document's address answers the bridge's token only.
    for (const headers of [{}, { 'Velmora-Token': 'x' }]) {
      const refused = await program.fetch(`${origin}/document`, 'GET', headers);
      assert.deepEqual([refused.status, refused.body], [403, 'Appel refusé']);
    }
    const dataDir = await page().invoke('get_data_dir');
    assert.match(dataDir, /^[A-Z]:\\.*\\data$/);
  });

  test('tells the page when another program changes the document', async () => {
    const from = program.lines.length;
    writeFileSync(join(folder, 'data', 'data.json'), JSON.stringify({ version: 1, tasks: [] }));
    const told = await program.next('execute', from);
    assert.equal(told.script, "window.dispatchEvent(new Event('velmora-data-changed'));");
  });

  test('reloads a crashed page, and shows the stopped page when it crashes again at once', async () => {
    let from = program.lines.length;
    program.send({ do: 'crash' });
    assert.equal((await program.next('navigate', from)).uri, `${origin}/index.html`);
    from = program.lines.length;
    program.send({ do: 'crash' });
    const stopped = await program.next('navigate', from);
    assert.equal(stopped.uri, `${origin}/stopped.html`);
    assert.match(stopped.body, /L'affichage de Velmora s'est arrêté\. Vos données sont enregistrées\./);
    assert.match(stopped.body, /location\.replace\('https:\/\/velmora\.local\/index\.html'\)/);
    // "Recharger": the stopped page goes back to the start, where the bridge answers again.
    from = program.lines.length;
    program.send({ do: 'navigate', uri: `${origin}/index.html` });
    assert.equal((await program.next('navigate', from)).status, 200);
    assert.equal(await page().invoke('app_version'), '1.0.0');
  });

  test('holds the data folder lock while it runs', () => {
    assert.equal(lockIsFree(folder), false);
  });

  test('closes to the tray when asked, and comes back with a left click on the icon', async () => {
    await page().invoke('set_close_to_tray', { enabled: true });
    const window = await mainWindow();
    closeWindow(window);
    await until(async () => !(await program.describe()).visible, 'the window hidden');
    assert.equal(await isMapped(window), false);
    assert.equal(program.process.exitCode, null);
    const icon = await trayIconPlace();
    await click(icon.x, icon.y, 1);
    await until(async () => (await program.describe()).visible, 'the window back');
    assert.ok(await isMapped(window));
  });

  test('puts its icon back when Explorer starts again, lost or still known', async () => {
    for (const iconLost of [true, false]) {
      const from = program.lines.length;
      program.send({ do: 'explorerRestart', iconLost });
      await program.next('explorerRestarted', from);
      closeWindow(await mainWindow());
      await until(async () => !(await program.describe()).visible, 'the window hidden');
      const icon = await trayIconPlace();
      await click(icon.x, icon.y, 1);
      await until(async () => (await program.describe()).visible, `the window back (icon lost: ${iconLost})`);
    }
  });

  test('opens from the tray menu, and quits from it whatever the close setting', async () => {
    closeWindow(await mainWindow());
    await until(async () => !(await program.describe()).visible, 'the window hidden');
    await chooseFromTrayMenu(0); // "Ouvrir Velmora"
    await until(async () => (await program.describe()).visible, 'the window opened from the menu');
    await chooseFromTrayMenu(1); // "Quitter"
    assert.equal(await program.exited, 0);
    await until(async () => lockIsFree(folder), 'the lock released');
  });
});
