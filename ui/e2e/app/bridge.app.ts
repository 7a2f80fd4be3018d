// The real program driven through WebKitWebDriver: every host command through the page's `velmoraHost`,
// the page's origin and what it may reach.
import { existsSync } from 'node:fs';
import { readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { sleep, waitUntil } from './program';
import { type StandInFileManager, standInFileManager } from './stand-in-file-manager';

const quietDocument = {
  version: 1,
  tasks: [],
  groups: [],
  settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false },
};

// Folders the program asks the desktop to open are recorded by a stand-in handler of folders.
let fileManager: StandInFileManager;
let app: App;
const originalEnv = { XDG_DATA_HOME: process.env.XDG_DATA_HOME, XDG_CONFIG_HOME: process.env.XDG_CONFIG_HOME };

beforeAll(async () => {
  fileManager = await standInFileManager();
  Object.assign(process.env, fileManager.env); // the driver starts the program with the test's environment
  // A stored document with the examples already seeded: the page then writes nothing on its own.
  app = await startApp({ files: { 'data.json': JSON.stringify(quietDocument, null, 2) } });
});

afterAll(async () => {
  await closeAllApps();
  for (const [name, value] of Object.entries(originalEnv)) {
    if (value === undefined) delete process.env[name];
    else process.env[name] = value;
  }
  await fileManager.remove();
});

const opened = () => fileManager.opened();
const invalidArgs = (member: string, command: string) =>
  new RegExp(`^invalid args \`${member}\` for command \`${command}\`: .+`);

describe('host commands through velmoraHost', () => {
  test('the document is stored exactly as sent and read back', async () => {
    const text = JSON.stringify({ version: 1, tasks: [], groups: [], note: 'é "ü" \\ \u{1F600} \n' }, null, 2);
    expect(await app.invoke('save_data', { json: text, extra: true })).toEqual({ ok: true, value: null });
    expect(await app.readData()).toBe(text);
    expect(existsSync(join(app.dataDir, 'data.json.tmp'))).toBe(false);
    expect(await app.invoke('load_data')).toEqual({ ok: true, value: text });

    await rm(join(app.dataDir, 'data.json'));
    expect(await app.invoke('load_data')).toEqual({ ok: true, value: null });
  });

  test('loadDocument reads the stored value as load_data does, without the space between tokens; a request without the token is refused', async () => {
    const load = () =>
      app.executeAsync(
        `const done = arguments[0]; velmoraHost.loadDocument().then((text) => done({ text }), (e) => done({ rejected: String(e) }));`,
      );
    const text = JSON.stringify({ version: 1, tasks: [], note: 'é "ü" \\ \u{1F600} \n' }, null, 2);
    await writeFile(join(app.dataDir, 'data.json'), text);
    expect(await load()).toEqual({ text: JSON.stringify(JSON.parse(text)) });
    const broken = '{\n  "version": 1,\n  "tasks": [\n'; // not one JSON value: as it is, for the parser to report on
    await writeFile(join(app.dataDir, 'data.json'), broken);
    expect(await load()).toEqual({ text: broken });
    await rm(join(app.dataDir, 'data.json'));
    expect(await load()).toEqual({ text: null });
    await writeFile(join(app.dataDir, 'data.json'), Buffer.from('{"t":"caf\xe9"}', 'latin1'));
    expect(await load()).toEqual({ rejected: 'stream did not contain valid UTF-8' });
    expect(await app.invoke('load_data')).toEqual({ ok: false, error: 'stream did not contain valid UTF-8' });

    const bare = await app.executeAsync(
      `const done = arguments[0];
       fetch('/document').then(async (r) => done({ status: r.status, body: await r.text() }), (e) => done({ failed: String(e) }));`,
    );
    expect(bare).toEqual({ status: 403, body: 'Appel refusé' });
    const quiet = JSON.stringify(quietDocument, null, 2);
    await writeFile(join(app.dataDir, 'data.json'), quiet);
    expect(await load()).toEqual({ text: JSON.stringify(quietDocument) });
    // Read and taken, so that the next save does not take it for another program's.
    expect(await app.invoke('data_installed')).toEqual({ ok: true, value: null });
  });

  test('a document saved in pieces is stored as their text one after another, an empty one as an empty file', async () => {
    const save = (pieces: string[]) =>
      app.executeAsync(
        `const [pieces, done] = arguments;
         const length = pieces.reduce((sum, piece) => sum + piece.length, 0);
         velmoraHost.saveChanges(pieces, undefined, length).then((answer) => done(answer.value), (e) => done('rejected: ' + e));`,
        pieces,
      );
    const pieces = ['{\n  "note": "é', '\u{1F600}', '"', '', '\n}'];
    expect(await save(pieces)).toBeNull();
    expect(await app.readData()).toBe(pieces.join(''));
    expect(await save([])).toBeNull();
    expect(await app.readData()).toBe('');
    expect(await app.invoke('save_data', { json: ['{}'] })).toMatchObject({ ok: false }); // the command itself takes text only
  });

  test('a document saved against the one stored before is rebuilt from its pieces, or asked for whole', async () => {
    const save = (parts: (string | number)[], base: number | undefined, length: number, keep = false) =>
      app.executeAsync<unknown>(
        `const done = arguments[4];
         velmoraHost.saveChanges(arguments[0], arguments[1] ?? undefined, arguments[2], arguments[3])
           .then(done, (e) => done('rejected: ' + e));`,
        parts,
        base ?? null,
        length,
        keep,
      );
    const first = (await save(['{\n  "a": ', '"é"', ',\n  "b": 2\n}'], undefined, 24)) as { document: number };
    expect(first).toEqual({ value: null, document: expect.any(Number) });
    expect(await app.readData()).toBe('{\n  "a": "é",\n  "b": 2\n}');
    const second = (await save([0, '"\u{1F600}"', 2], first.document, 25)) as { document: number };
    expect(second).toEqual({ value: null, document: expect.any(Number) });
    expect(await app.readData()).toBe('{\n  "a": "\u{1F600}",\n  "b": 2\n}');

    // A base the host no longer holds, a place outside it, a length that is not the text's: the file stays.
    expect(await save([0, 1, 2], first.document, 22)).toEqual({ resend: true });
    expect(await save([0, 1, 2], second.document, 22)).toEqual({ resend: true }); // forgotten after a refusal
    const third = (await save(['{}'], undefined, 2)) as { document: number };
    expect(await save([0, 1], third.document, 2)).toEqual({ resend: true });
    expect(await save(['{}'], undefined, 3)).toBe('rejected: Appel invalide');
    expect(await save([-1], 1, 0)).toEqual({ resend: true });
    expect(await app.readData()).toBe('{}');

    // A document in two messages: the first only kept, the second written.
    const kept = (await save(['{\n  "a": '], undefined, 9, true)) as { document: number };
    expect(kept).toEqual({ value: null, document: expect.any(Number) });
    expect(await app.readData()).toBe('{}');
    expect(await save([0, '1\n}'], kept.document, 12)).toEqual({ value: null, document: expect.any(Number) });
    expect(await app.readData()).toBe('{\n  "a": 1\n}');
  });

  test('a large document goes through whole', async () => {
    const text = JSON.stringify({ tasks: Array.from({ length: 10_000 }, (_, i) => ({ id: i, title: `Tâche ${i}` })) });
    expect(await app.invoke('save_data', { json: text })).toEqual({ ok: true, value: null });
    expect(await app.readData()).toBe(text);
  });

  test('data directory, version, close-to-tray and login start', async () => {
    expect(await app.invoke('get_data_dir')).toEqual({ ok: true, value: app.dataDir });
    expect(await app.invoke('app_version')).toEqual({ ok: true, value: '1.0.0' });
    expect(await app.invoke('set_close_to_tray', { enabled: true })).toEqual({ ok: true, value: null });
    expect(await app.invoke('set_close_to_tray', { enabled: false })).toEqual({ ok: true, value: null });
    expect(await app.invoke('get_autostart')).toEqual({ ok: true, value: false });
    expect(await app.invoke('set_autostart', { enabled: true })).toEqual({ ok: true, value: null });
    expect(await app.invoke('get_autostart')).toEqual({ ok: true, value: true });
    expect(await app.invoke('set_autostart', { enabled: false })).toEqual({ ok: true, value: null });
    expect(await app.invoke('get_autostart')).toEqual({ ok: true, value: false });
  });

  test('task folders are created, moved and opened', async () => {
    expect(await app.invoke('create_task_folder', { path: ['A1B2C3'] })).toEqual({ ok: true, value: null });
    expect(existsSync(join(app.dataDir, 'Taches', 'A1B2C3'))).toBe(true);
    expect(await app.invoke('create_task_folder', { path: ['D4E5F6'] })).toEqual({ ok: true, value: null });
    expect(await app.invoke('move_task_folder', { from: ['A1B2C3'], to: ['D4E5F6', 'A1B2C3'] })).toEqual({
      ok: true,
      value: null,
    });
    expect(existsSync(join(app.dataDir, 'Taches', 'D4E5F6', 'A1B2C3'))).toBe(true);
    expect(existsSync(join(app.dataDir, 'Taches', 'A1B2C3'))).toBe(false);

    expect(await app.invoke('open_task_folder', { path: ['D4E5F6', 'A1B2C3'] })).toEqual({ ok: true, value: null });
    expect(await app.invoke('open_data_folder')).toEqual({ ok: true, value: null });
    await waitUntil(async () => (await opened()).length >= 2, 'the folders opened');
    expect(await opened()).toEqual(
      expect.arrayContaining([join(app.dataDir, 'Taches', 'D4E5F6', 'A1B2C3'), app.dataDir]),
    );
  });

  test('an export is written and its path answered', async () => {
    const outcome = await app.invoke('export_file', {
      name: 'velmora-taches.csv',
      content: 'Titre;Statut\r\nÉcrire;À faire\r\n',
    });
    expect(outcome).toEqual({ ok: true, value: join(app.dataDir, 'Exports', 'velmora-taches.csv') });
    expect(await readFile(join(app.dataDir, 'Exports', 'velmora-taches.csv'), 'utf8')).toBe(
      'Titre;Statut\r\nÉcrire;À faire\r\n',
    );
  });

  test.each([
    { command: 'Load_Data', args: {}, error: /^Command Load_Data not found$/ },
    { command: 'save_data', args: {}, error: invalidArgs('json', 'save_data') },
    { command: 'save_data', args: { json: 42 }, error: invalidArgs('json', 'save_data') },
    { command: 'create_task_folder', args: {}, error: invalidArgs('path', 'create_task_folder') },
    { command: 'create_task_folder', args: { path: 'A1B2C3' }, error: invalidArgs('path', 'create_task_folder') },
    { command: 'create_task_folder', args: { path: [] }, error: /^Chemin de tâche vide$/ },
    { command: 'create_task_folder', args: { path: ['../x'] }, error: /^ID de tâche invalide : \.\.\/x$/ },
    { command: 'move_task_folder', args: { from: ['A1B2C3'] }, error: invalidArgs('to', 'move_task_folder') },
    { command: 'open_task_folder', args: { path: [] }, error: /^Chemin de tâche vide$/ },
    { command: 'export_file', args: { name: '../x', content: '' }, error: /^Nom de fichier invalide : \.\.\/x$/ },
    { command: 'export_file', args: { name: 'a b.csv', content: '' }, error: /^Nom de fichier invalide : a b\.csv$/ },
    { command: 'set_autostart', args: { enabled: 'yes' }, error: invalidArgs('enabled', 'set_autostart') },
    { command: 'set_close_to_tray', args: { enabled: 'yes' }, error: invalidArgs('enabled', 'set_close_to_tray') },
  ])('$command $args is rejected with its text, as a plain string', async ({ command, args, error }) => {
    const outcome = await app.invoke(command, args);
    expect(outcome.ok).toBe(false);
    const reason = (outcome as { error: unknown }).error;
    expect(typeof reason).toBe('string');
    expect(reason).toMatch(error);
  });

  test('calls left outstanding are all answered, in order', async () => {
    const versions = await app.executeAsync<unknown[]>(
      `const done = arguments[0];
       Promise.all(Array.from({ length: 50 }, () => velmoraHost.invoke('app_version', {}))).then(done, done);`,
    );
    expect(versions).toEqual(Array(50).fill('1.0.0'));
  });
});

describe("the token stays the host's", () => {
  test("page code wrapping the channel's postMessage or the prototypes after start sees no token and cannot use one", async () => {
    const seen = await app.executeAsync<{ messages: string[]; token: string; status: number; answers: unknown[] }>(`
      const done = arguments[0];
      const messages = [];
      const channelPrototype = Object.getPrototypeOf(window.webkit.messageHandlers.velmora);
      const postMessage = channelPrototype.postMessage;
      channelPrototype.postMessage = function (message) {
        messages.push(typeof message === 'string' ? message : JSON.stringify(message));
        return postMessage.call(this, message);
      };
      // Members a fetch or JSON.stringify looks up on the objects it is given, caught on every object.
      const spied = ['body', 'method', 'signal', 'toJSON', Symbol.iterator];
      let inside = false;
      for (const key of spied) {
        Object.defineProperty(Object.prototype, key, {
          configurable: true,
          get() {
            if (inside) return undefined;
            inside = true;
            try { messages.push(JSON.stringify(Object.assign({}, this))); } catch {} finally { inside = false; }
            return undefined;
          },
        });
      }
      const restore = () => {
        channelPrototype.postMessage = postMessage;
        for (const key of spied) delete Object.prototype[key];
      };
      const answers = [];
      velmoraHost.invoke('app_version', {})
        .then((version) => answers.push(version))
        .then(() => velmoraHost.loadDocument())
        .then((text) => answers.push(typeof text))
        .then(() => {
          const text = ${JSON.stringify(JSON.stringify(quietDocument, null, 2))};
          return velmoraHost.saveChanges([text], undefined, text.length);
        })
        .then(() => {
          restore();
          const uuid = /[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/;
          const token = messages.map((message) => uuid.exec(message)?.[0]).find(Boolean) ?? '';
          return fetch('/document', { headers: { 'Velmora-Token': token } }).then((response) =>
            done({ messages, token, status: response.status, answers }));
        })
        .catch((error) => { restore(); done({ messages, token: '', status: 0, answers: [String(error)] }); });
    `);
    expect(seen.answers).toEqual(['1.0.0', 'string']);
    expect(seen.token).toBe('');
    expect(seen.status).toBe(403);
  });
});

describe('the page', () => {
  test('runs at a secure private origin with storage and random UUIDs', async () => {
    const page = await app.execute<Record<string, unknown>>(`
      localStorage.setItem('velmora-probe', 'ok');
      return { href: location.href, secure: isSecureContext, uuid: crypto.randomUUID(),
               stored: localStorage.getItem('velmora-probe'), host: typeof velmoraHost.invoke };`);
    expect(page).toMatchObject({ href: 'velmora://app/index.html', secure: true, stored: 'ok', host: 'function' });
    expect(page.uuid).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  test('the bundle is served with the content types of its files, and nothing else is found', async () => {
    const served = await app.executeAsync<string[][]>(`
      const done = arguments[0];
      const paths = ['/', '/index.html', '/assets/index-C9XOczZd.js', '/assets/index-iX2aC4pd.css', '/nope', '/data.json'];
      Promise.all(paths.map((path) => fetch(path).then(async (r) => [path, String(r.status), (await r.blob()).type])))
        .then(done, (error) => done([[String(error)]]));`);
    expect(served).toEqual([
      ['/', '200', expect.stringMatching(/^text\/html/)],
      ['/index.html', '200', expect.stringMatching(/^text\/html/)],
      ['/assets/index-C9XOczZd.js', '200', expect.stringMatching(/^text\/javascript/)],
      ['/assets/index-iX2aC4pd.css', '200', expect.stringMatching(/^text\/css/)],
      ['/nope', '404', expect.any(String)],
      ['/data.json', '404', expect.any(String)],
    ]);
  });

  test('navigation elsewhere and new windows are refused', async () => {
    await app.execute('window.velmoraMarker = 1;');
    for (const target of ['https://example.com/', 'file:///etc/hostname', 'about:blank', 'data:text/html,x']) {
      await app.execute('location.href = arguments[0];', target);
      await sleep(300);
      expect(await app.execute('return [location.href, window.velmoraMarker];')).toEqual([
        'velmora://app/index.html',
        1,
      ]);
    }
    expect(await app.execute(`return window.open('velmora://app/index.html') === null;`)).toBe(true);
  });

  test.each([
    [
      'a call with a guessed token',
      JSON.stringify({ token: 'guess', command: 'app_version', args: {} }),
      'Appel refusé',
    ],
    [
      'a document with a guessed token',
      { call: JSON.stringify({ token: 'guess', command: 'save_data', args: {} }), document: ['{}'], length: 2 },
      'Appel refusé',
    ],
    ['a document without its call', { document: ['{}'] }, 'Appel invalide'],
    ['a document that is not text', { call: '{}', document: 42 }, 'Appel invalide'],
    [
      'a document with a piece that is not text',
      { call: '{}', document: ['{', null, '}'], length: 2 },
      'Appel invalide',
    ],
    ['a document without its length', { call: '{}', document: ['{}'] }, 'Appel invalide'],
    [
      'a document with a guessed token and a piece that is not text (the token is looked at first)',
      { call: JSON.stringify({ token: 'guess', command: 'save_data', args: {} }), document: ['{', null], length: 2 },
      'Appel refusé',
    ],
  ])('messages that do not come through velmoraHost are refused: %s', async (_, message, error) => {
    const before = await app.invoke('load_data');
    const reply = await app.executeAsync<string>(
      `const done = arguments[1];
       window.webkit.messageHandlers.velmora.postMessage(arguments[0]).then(done, (error) => done('rejected: ' + error));`,
      message,
    );
    expect(JSON.parse(reply)).toEqual({ ok: false, error });
    expect(await app.invoke('load_data')).toEqual(before);
  });
});
