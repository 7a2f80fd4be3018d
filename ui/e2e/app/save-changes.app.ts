// Saves in the real program send the host only what changed since the document it stored: after several
// changes, a reload of the page and a restart of the program, data.json holds byte for byte the two-space
// JSON of the document the page shows, never a mix of documents.
import { afterAll, beforeEach, describe, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { largeDocument } from '../fixtures/large-document';
import { FakeTrayHost, requestClose, shownWindows, sleep, waitUntil } from './program';

afterAll(closeAllApps);

type Doc = ReturnType<typeof largeDocument>;
type StoredTask = Doc['tasks'][number];

// 1,200 tasks: five chunks of the serialiser's 256, so that changes fall in different chunks.
const start: Doc = largeDocument({ projects: 60, tasksPerProject: 20, sessionsPerProject: 1 });
// Projects still to do ("À faire") at places 20, 320, 620 and 920 of the tasks: the first four chunks.
const projectIds = [1, 16, 31, 46].map((p) => (20 * p + 1).toString(16).toUpperCase().padStart(6, '0'));
const rowsDrawn = `document.querySelectorAll('tr[data-task-id]').length > 10`;

const copy = (doc: Doc): Doc => JSON.parse(JSON.stringify(doc));

// The page hands the host its document in idle time after the first view; then the first save is as small
// as the later ones. The marks hold the new text each sent, in UTF-16 code units.
const handed = `performance.getEntriesByName('velmora:base-handed').length > 0`;
const textSent = (app: App, mark: string) =>
  app.execute<number>(`return performance.getEntriesByName(arguments[0])[0].detail.text`, mark);

async function expectSmallFirstSave(app: App, fileText: string): Promise<void> {
  const handedText = await textSent(app, 'velmora:base-handed');
  expect(handedText).toBeGreaterThan(fileText.length * 0.9);
  expect(await textSent(app, 'velmora:save-sent')).toBeLessThan(handedText / 4);
}

// Waits until data.json holds `expected`, with the changed tasks' new stamps taken from the file, and then
// compares the bytes with the two-space JSON of that document.
async function expectStored(app: App, expected: Doc, stamped: string[] = []): Promise<Doc> {
  const deadline = Date.now() + 20_000;
  let text = '';
  while (Date.now() < deadline) {
    text = await app.readData().catch(() => '');
    const stored = (() => {
      try {
        return JSON.parse(text) as Doc;
      } catch {
        return null;
      }
    })();
    if (stored) {
      // The page writes the document's members in its own order.
      const wanted = Object.fromEntries(
        Object.keys(stored).map((key) => [key, copy(expected)[key as keyof Doc]]),
      ) as Doc;
      for (const id of stamped) {
        const task = wanted.tasks.find((t) => t.id === id) as StoredTask;
        task.updatedAt = stored.tasks.find((t) => t.id === id)?.updatedAt ?? task.updatedAt;
      }
      if (JSON.stringify(stored) === JSON.stringify(wanted)) {
        expect(text).toBe(JSON.stringify(wanted, null, 2));
        return wanted;
      }
    }
    await sleep(100);
  }
  expect(JSON.parse(text)).toEqual(expected);
  throw new Error('data.json never held the document the page shows');
}

// "À faire" → "En cours" with the row's status picker, from the keyboard.
async function startTask(app: App, id: string): Promise<void> {
  await app.execute(
    `const picker = document.querySelector('tr[data-task-id="' + arguments[0] + '"] [role="combobox"][aria-label="Statut"]');
     picker.scrollIntoView({ block: 'center' });
     picker.focus();`,
    id,
  );
  await app.keys('\uE007');
  await app.waitFor(`document.querySelector('[role="listbox"]') !== null`);
  await app.keys('\uE015\uE007');
  await app.waitFor(`document.querySelector('[role="listbox"]') === null`);
}

const started = (doc: Doc, id: string): Doc => ({
  ...doc,
  tasks: doc.tasks.map((t) => (t.id === id ? { ...t, status: 'inprogress' } : t)),
});

const undo = (app: App) =>
  app.execute(
    `document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true, cancelable: true }))`,
  );

const switchView = (app: App, label: string) =>
  app.execute(
    `[...document.querySelectorAll('.view-tab')].find((t) => t.textContent.includes(arguments[0])).click()`,
    label,
  );

describe('saves of what changed', () => {
  test('data.json holds the page document exactly after changes, a page reload and a restart', async () => {
    const [first, second, third, fourth] = projectIds;
    let app = await startApp({ files: { 'data.json': JSON.stringify(start, null, 2) } });
    await app.waitFor(rowsDrawn, { timeoutMs: 30_000 });
    await app.waitFor(handed, { timeoutMs: 30_000 });

    let expected = await expectStored(app, started(start, first), (await startTask(app, first), [first]));
    await expectSmallFirstSave(app, await app.readData());
    expected = await expectStored(app, started(expected, second), (await startTask(app, second), [first, second]));
    await undo(app);
    expected = await expectStored(
      app,
      {
        ...expected,
        tasks: expected.tasks.map((t) => (t.id === second ? start.tasks.find((s) => s.id === second)! : t)),
      },
      [first],
    );
    expected = await expectStored(app, started(expected, third), (await startTask(app, third), [first, third]));
    await switchView(app, 'Tableau');
    expected = await expectStored(app, { ...expected, settings: { ...expected.settings, lastView: 'board' } });
    await switchView(app, 'Liste');
    expected = await expectStored(app, { ...expected, settings: { ...expected.settings, lastView: 'list' } });

    // A fresh page hands its document over again; its first change comes meanwhile and goes against as
    // much as the host holds by then.
    await app.execute('location.reload()');
    await sleep(500);
    await app.waitFor(rowsDrawn, { timeoutMs: 30_000 });
    expected = await expectStored(app, started(expected, fourth), (await startTask(app, fourth), [fourth]));
    await undo(app);
    const beforeFourth = {
      ...expected,
      tasks: expected.tasks.map((t) => (t.id === fourth ? { ...t, status: 'todo' as const } : t)),
    };
    expected = await expectStored(app, beforeFourth, [fourth]);

    // A restarted program: a host that keeps nothing yet.
    const text = await app.readData();
    await app.close();
    app = await startApp({ files: { 'data.json': text } });
    await app.waitFor(rowsDrawn, { timeoutMs: 30_000 });
    expected = await expectStored(app, started(expected, second), (await startTask(app, second), [second]));
    await switchView(app, 'Groupes');
    await expectStored(app, { ...expected, settings: { ...expected.settings, lastView: 'groups' } });
  });
});

// Quitting as a person does, through the tray's menu or by closing the window (close-to-tray off).
const quits = [
  [
    '"Quitter" in the tray menu',
    (tray: FakeTrayHost, item: string) => tray.request('click', item, { label: 'Quitter' }),
  ],
  ['closing the window', async () => requestClose((await shownWindows())[0])],
] as const;

describe('quitting just after a change', () => {
  // Only the program of the case shows a window and registers with the tray host.
  beforeEach(async () => {
    await closeAllApps();
    await waitUntil(async () => (await shownWindows()).length === 0, 'the windows before to go');
  });
  test.each(quits)('by %s keeps a view chosen just before, which the next start shows', async (_, quit) => {
    const trayHost = await FakeTrayHost.start();
    try {
      const first = await startApp({ ownProcess: true, files: { 'data.json': JSON.stringify(start, null, 2) } });
      const item = await trayHost.registered();
      await first.waitFor(rowsDrawn, { timeoutMs: 30_000 });
      await switchView(first, 'Chronologie');
      await quit(trayHost, item);
      expect(await first.exited).toBe(0);
      const text = await first.readData();
      expect(JSON.parse(text).settings.lastView).toBe('timeline');
      await first.close();

      const next = await startApp({ files: { 'data.json': text } });
      await next.waitFor(`document.querySelector('.timeline') !== null`, { timeoutMs: 30_000 });
      const selected = `return document.querySelector('.view-tab[aria-selected="true"]').textContent.trim()`;
      expect(await next.execute(selected)).toBe('Chronologie');
    } finally {
      await trayHost.stop();
    }
  });
});
