// @vitest-environment jsdom
// A data.json changed by another program, and the notices of saves: never a silent overwrite, and a
// reload only when no change of ours is pending.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../host/fake-host';
import type { VelmoraDocument } from '../document/document';
import { makeDocument, makeTask } from '../test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());

const ours = makeDocument([makeTask('A')]);
const found = JSON.stringify(makeDocument([makeTask('E', null, { title: 'Externe' })]));
const reloaded = 'Données rechargées : data.json a été modifié hors de Velmora.';
const kept = 'data.json a été modifié hors de Velmora : la version trouvée est gardée dans les sauvegardes.';

async function freshCore(document: VelmoraDocument = ours) {
  vi.resetModules();
  const store = await import('../changes/store');
  const feedback = await import('../feedback');
  const saves = await import('./save-chain');
  const { watchOutsideChanges } = await import('./outside-change');
  const { actions } = await import('../actions');
  const { startProgramStore } = await import('./program-store');
  const errors: string[] = [];
  const toasts: string[] = [];
  feedback.setErrorHook((text) => errors.push(text));
  feedback.setToastHook((message) => toasts.push(message));
  startProgramStore(document, document);
  const stop = watchOutsideChanges();
  stopWatching = stop;
  const titles = () => store.getDocument().tasks.map((task) => task.title);
  return { store, saves, actions, errors, toasts, stop, titles };
}

const noticeChange = () => window.dispatchEvent(new Event('velmora-data-changed'));
const commands = () => host.calls.map((call) => call.command);

let stopWatching = () => {};
beforeEach(() => host.reset());
afterEach(() => stopWatching()); // a failed test must not leave its listener to the next

describe('data.json changed elsewhere', () => {
  it('with nothing pending, keeps ours, loads the found document, clears the history and saves nothing', async () => {
    const { store, toasts, titles, saves, stop } = await freshCore();
    store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('B')] }));
    await saves.savesSettled();
    const ourText = host.callsOf('save_data')[0].args.json;
    host.reset();
    host.answers = { data_changed: true, load_data: found };
    noticeChange();
    await saves.savesSettled();
    expect(titles()).toEqual(['Externe']);
    expect(store.canUndo()).toBe(false);
    expect(toasts).toContain(reloaded);
    expect(commands().filter((command) => command !== 'create_task_folder')).toEqual([
      'data_changed',
      'load_data',
      'keep_document',
      'data_installed',
      'set_close_to_tray',
    ]);
    expect(host.callsOf('keep_document')[0].args.json).toBe(ourText);
    stop();
  });

  it('when ours cannot be kept, the found document is not loaded and the host is not told it was', async () => {
    const { errors, toasts, titles, saves, stop } = await freshCore();
    host.answers = { data_changed: true, load_data: found };
    host.failures = { keep_document: 'Sauvegarde automatique impossible : File exists (os error 17)' };
    noticeChange();
    await saves.savesSettled();
    expect(titles()).toEqual(['Tâche A']);
    expect(errors).toEqual(['Sauvegarde automatique impossible : File exists (os error 17)']);
    expect(toasts).toEqual([]);
    expect(commands()).not.toContain('data_installed');
    stop();
  });

  it('a removed data.json is written back with ours, and the toast comes with the save that did it', async () => {
    const { toasts, titles, saves, stop } = await freshCore();
    host.answers = { data_changed: true, load_data: null, save_data: { rewrittenRemoved: true } };
    noticeChange();
    await saves.savesSettled();
    expect(titles()).toEqual(['Tâche A']);
    expect(commands()).toEqual(['data_changed', 'load_data', 'save_data']);
    expect(host.callsOf('save_data')[0].args.json).toContain('Tâche A');
    expect(toasts).toEqual(['data.json a été supprimé hors de Velmora : il a été réécrit.']);
    stop();
  });

  it('does nothing when the host finds the file as it left it', async () => {
    const { toasts, titles, saves, stop } = await freshCore();
    host.answers = { data_changed: false };
    noticeChange();
    await saves.savesSettled();
    expect(titles()).toEqual(['Tâche A']);
    expect(commands()).toEqual(['data_changed']);
    expect(toasts).toEqual([]);
    stop();
  });

  it('a change of ours made after the notice wins: no reload, and its save (which keeps the found file) follows', async () => {
    const { store, titles, saves, stop } = await freshCore();
    host.answers = { data_changed: true, load_data: found };
    host.held.add('save_data');
    store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('B')] }));
    noticeChange();
    store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('C')] })); // made before the look
    await vi.waitFor(() => expect(host.callsOf('save_data')).toHaveLength(1));
    host.callsOf('save_data')[0].resolve(null);
    await saves.savesSettled();
    expect(titles()).toEqual(['Tâche A', 'Tâche B', 'Tâche C']);
    expect(commands().filter((command) => command !== 'create_task_folder')).toEqual(['save_data']);
    expect(host.callsOf('save_data')[0].args.json).toContain('Tâche C');
    stop();
  });

  it('a change of ours whose save failed is not replaced by a reload', async () => {
    const { store, titles, saves, stop } = await freshCore();
    host.failures = { save_data: 'Écriture impossible : No space left on device (os error 28)' };
    store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('B')] }));
    await saves.savesSettled();
    host.reset();
    host.answers = { data_changed: true, load_data: found };
    noticeChange();
    await saves.savesSettled();
    expect(titles()).toEqual(['Tâche A', 'Tâche B']);
    expect(commands()).not.toContain('load_data');
    stop();
  });

  it('a change of ours made while the found file is read: ours stays and the found file is kept first', async () => {
    const { store, toasts, titles, saves, stop } = await freshCore();
    host.answers = { data_changed: true };
    host.held.add('load_data');
    noticeChange();
    await vi.waitFor(() => expect(host.callsOf('load_data')).toHaveLength(1));
    store.commit((d) => ({ ...d, tasks: [...d.tasks, makeTask('B')] }));
    host.callsOf('load_data')[0].resolve(found);
    await saves.savesSettled();
    expect(titles()).toEqual(['Tâche A', 'Tâche B']);
    expect(commands().slice(-2)).toEqual(['backup_data', 'save_data']);
    expect(toasts).toContain(kept);
    stop();
  });

  it.each<[string, { load_data?: string; failures?: Record<string, string> }, RegExp]>([
    ['not JSON', { load_data: '{"tasks": [' }, /^Impossible de charger les données : SyntaxError/],
    ['empty', { load_data: '' }, /^Impossible de charger les données : SyntaxError/],
    [
      'unreadable',
      { failures: { load_data: 'stream did not contain valid UTF-8' } },
      /^Impossible de charger les données : stream did not contain valid UTF-8$/,
    ],
  ])(
    'a found file that is %s is kept, not loaded, the error shown, and ours saved over it',
    async (_, answers, error) => {
      const { errors, titles, saves, stop } = await freshCore();
      host.answers = { data_changed: true, load_data: answers.load_data };
      host.failures = answers.failures ?? {};
      noticeChange();
      await saves.savesSettled();
      expect(titles()).toEqual(['Tâche A']);
      expect(commands()).toEqual(['data_changed', 'load_data', 'backup_data', 'save_data']);
      expect(host.callsOf('save_data')[0].args.json).toContain('Tâche A');
      expect(errors).toHaveLength(1);
      expect(errors[0]).toMatch(error);
      stop();
    },
  );

  it('a found file that cannot be kept is left in place: nothing of ours is saved over it', async () => {
    const { errors, saves, stop } = await freshCore();
    host.answers = { data_changed: true, load_data: '{"tasks": [' };
    host.failures = { backup_data: 'Sauvegarde automatique impossible : File exists (os error 17)' };
    noticeChange();
    await saves.savesSettled();
    expect(commands()).toEqual(['data_changed', 'load_data', 'backup_data']);
    expect(errors[0]).toBe('Sauvegarde automatique impossible : File exists (os error 17)');
    expect(errors[1]).toMatch(/^Impossible de charger les données : /);
    stop();
  });
});

describe('save notices and backups before replacing', () => {
  it.each([
    [{ keptExternal: 'data-2025-03-03-0905.json' }, [kept], []],
    [
      { backupFailure: 'Sauvegarde automatique impossible : File exists (os error 17)' },
      [],
      ['Sauvegarde automatique impossible : File exists (os error 17)'],
    ],
    [{ rewrittenRemoved: true }, ['data.json a été supprimé hors de Velmora : il a été réécrit.'], []],
    [null, [], []],
  ])('a save answering %j tells the user', async (notice, expectedToasts, expectedErrors) => {
    const { store, toasts, errors, saves, stop } = await freshCore();
    host.answers = { save_data: notice };
    store.commit((d) => ({ ...d }));
    await saves.savesSettled();
    expect(toasts).toEqual(expectedToasts);
    expect(errors).toEqual(expectedErrors);
    stop();
  });

  it('an import and a restore each copy data.json before their save', async () => {
    const { actions, saves, stop } = await freshCore();
    const { restoreBackup } = await import('./backups');
    actions.importData(found, 'replace');
    await saves.savesSettled();
    expect(commands().filter((c) => c !== 'create_task_folder')).toEqual(['backup_data', 'save_data']);
    host.reset();
    restoreBackup(JSON.stringify(ours));
    await saves.savesSettled();
    expect(commands().filter((c) => c !== 'create_task_folder')).toEqual(['backup_data', 'save_data']);
    stop();
  });

  it('a failed backup before an import is shown and the import is still saved', async () => {
    const { actions, errors, saves, stop } = await freshCore();
    host.failures = { backup_data: 'Sauvegarde automatique impossible : No space left on device (os error 28)' };
    actions.importData(found, 'replace');
    await saves.savesSettled();
    expect(errors).toEqual(['Sauvegarde automatique impossible : No space left on device (os error 28)']);
    expect(commands()).toContain('save_data');
    stop();
  });
});

describe('the rolling backups', () => {
  it('replaces tasks and groups, keeps the settings, and one undo takes it back', async () => {
    const { store, titles, saves, stop } = await freshCore({ ...ours, settings: { ...ours.settings, theme: 'dark' } });
    const { restoreBackup } = await import('./backups');
    expect(restoreBackup(found)).toBe(1);
    expect(titles()).toEqual(['Externe']);
    expect(store.getDocument().settings.theme).toBe('dark');
    store.undo();
    expect(titles()).toEqual(['Tâche A']);
    await saves.savesSettled();
    stop();
  });

  it.each([
    ['data-2025-03-03-0905.json', new Date(2025, 2, 3, 9, 5)],
    ['data-2025-12-31-2359-2.json', new Date(2025, 11, 31, 23, 59)],
    ['data-2025-03-03-0905.json.tmp', null],
  ])('reads the date of %s', async (name, date) => {
    const { backupDate } = await import('./backups');
    expect(backupDate(name)).toEqual(date);
  });

  it('counts the tasks and sessions of a backup', async () => {
    const { summarizeBackup } = await import('./backups');
    const text = JSON.stringify({ tasks: [{ sessions: [{}, {}] }, { sessions: [{}] }, {}] });
    expect(summarizeBackup(text)).toEqual({ tasks: 3, sessions: 3 });
    expect(summarizeBackup('{"tasks": 1}')).toBeNull();
    expect(summarizeBackup('not json')).toBeNull();
  });
});
