// @vitest-environment jsdom
// Tests of start-up: loading the document and the failure page.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../host/fake-host';
import { makeDocument, makeTask } from '../test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());

async function start(stored: unknown) {
  vi.resetModules();
  if (stored instanceof Error) host.failures.load_data = stored.message;
  else host.answers.load_data = stored;
  document.body.innerHTML = '<div id="root"></div>';
  document.documentElement.removeAttribute('data-theme');
  const { boot } = await import('./boot');
  const store = await import('../changes/store');
  const { savesSettled } = await import('./save-chain');
  const rendered: HTMLElement[] = [];
  const ok = await boot((container) => rendered.push(container));
  await savesSettled();
  return { ok, rendered, store };
}

beforeEach(() => {
  host.reset();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

describe('start-up', () => {
  it('adds the example data on a first start, saves it and creates its folders, with nothing to undo', async () => {
    const { ok, rendered, store } = await start(null);
    expect(ok).toBe(true);
    expect(rendered).toEqual([document.getElementById('root')]);
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
    const current = store.getDocument();
    expect(current.groups).toHaveLength(3);
    expect(current.tasks).toHaveLength(14);
    expect(current.settings.examplesSeeded).toBe(true);
    expect(host.callsOf('create_task_folder')).toHaveLength(14);
    expect(host.callsOf('save_data')).toHaveLength(1);
    expect(JSON.parse(host.callsOf('save_data')[0].args.json as string).settings.examplesSeeded).toBe(true);
    expect(store.undo()).toBe(false);
  });

  it('adds the examples after the tasks of a document saved without the flag', async () => {
    const stored = {
      tasks: [1, 2, 3, 4, 5].map((i) => makeTask(`E${i}`, null, { order: i })),
      settings: { theme: 'dark' },
    };
    const { store } = await start(JSON.stringify(stored));
    const tops = store
      .getDocument()
      .tasks.slice(5)
      .filter((t) => t.parentId === null);
    expect(
      store
        .getDocument()
        .tasks.slice(0, 5)
        .map((t) => t.id),
    ).toEqual(['E1', 'E2', 'E3', 'E4', 'E5']);
    expect(tops.map((t) => t.order)).toEqual([5, 6, 7]);
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(host.callsOf('save_data')).toHaveLength(1);
  });

  it('does not save a stored document that is already seeded', async () => {
    const { store } = await start(JSON.stringify(makeDocument([makeTask('A')])));
    expect(store.getDocument().tasks.map((t) => t.id)).toEqual(['A']);
    expect(host.calls.map((c) => c.command)).toEqual(['load_data', 'data_installed', 'get_lock_failure']);
  });

  // Before the root installs its hooks, an error goes to the console, as the default error hook does.
  it.each([
    ['held', null],
    [
      'not taken',
      'Verrou du dossier de données impossible : raison. Un autre Velmora pourrait y écrire en même temps.',
    ],
  ])('a data folder lock %s is told as an error, or not at all', async (_, failure) => {
    host.answers.get_lock_failure = failure;
    await start(JSON.stringify(makeDocument([makeTask('A')])));
    await vi.waitFor(() => expect(host.callsOf('get_lock_failure')).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(vi.mocked(console.error).mock.calls).toEqual(failure === null ? [] : [[failure]]);
  });

  it.each([
    [
      'a host error',
      new Error('Accès refusé. (os error 5)'),
      'Impossible de charger les données : Accès refusé. (os error 5)',
    ],
    ['a text that is not JSON', '{"tasks": [', 'Impossible de charger les données : SyntaxError: '],
  ])('shows the failure page on %s and never saves', async (_name, stored, expected) => {
    const { ok, rendered } = await start(stored);
    expect(ok).toBe(false);
    expect(rendered).toEqual([]);
    expect(document.body.textContent!.startsWith(expected)).toBe(true);
    expect(document.getElementById('root')).toBeNull();
    expect(document.documentElement.hasAttribute('data-theme')).toBe(false);
    expect(host.calls.map((c) => c.command)).toEqual(['load_data']);
  });
});
