// Tests of backup import: what is accepted, what is refused.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import fc from 'fast-check';
import type { FakeHost } from '../host/fake-host';
import { freshCore, settlePreviousCore } from '../core-harness';
import { makeDocument, makeSession, makeTask } from '../test-fixtures';
import { serializeDocument } from './serialize';

const host: FakeHost = await vi.hoisted(async () => (await import('../host/fake-host')).installFakeHost());
beforeEach(async () => {
  await settlePreviousCore();
  host.reset();
});

const tenTasks = () => makeDocument(Array.from({ length: 10 }, (_, i) => makeTask(`E${i}`, null, { order: i })));

describe('importData', () => {
  it.each([
    ['not JSON', '{', SyntaxError],
    ['null', 'null', "Ce fichier n'est pas une sauvegarde Velmora."],
    ['an array', '[]', "Ce fichier n'est pas une sauvegarde Velmora."],
    ['without a tasks array', '{"tasks": {}}', "Ce fichier n'est pas une sauvegarde Velmora."],
  ])('refuses a file that is %s and changes nothing', async (_name, text, failure) => {
    const { actions, store, toasts } = await freshCore(tenTasks());
    const before = store.getDocument();
    expect(() => actions.importData(text, 'merge')).toThrow(failure as string);
    expect([store.getDocument(), toasts, actions.undo()]).toEqual([before, [], false]);
  });

  it('merges new tasks after the current ones, top-level ones numbered after the document', async () => {
    const { actions, store, toasts, task } = await freshCore(tenTasks());
    const file = makeDocument([
      makeTask('E3'),
      makeTask('P1', null, { order: 0 }),
      makeTask('C1', 'P1', { order: 7 }),
      makeTask('P2', null, { order: 1 }),
      makeTask('U', 'E0', { order: 3 }),
    ]);
    file.groups = [{ id: 'g-new', name: 'N', color: '#000000' }];
    expect(actions.importData(JSON.stringify(file), 'merge')).toBe(4);
    expect(
      store
        .getDocument()
        .tasks.slice(10)
        .map((t) => [t.id, t.order]),
    ).toEqual([
      ['P1', 10],
      ['C1', 7],
      ['P2', 12],
      ['U', 3],
    ]);
    expect(task('U').parentId).toBe('E0');
    expect(store.getDocument().groups.map((g) => g.id)).toEqual(['g-new']);
    expect(host.callsOf('create_task_folder').map((c) => c.args.path)).toEqual([
      ['P1'],
      ['P1', 'C1'],
      ['P2'],
      ['E0', 'U'],
    ]);
    expect(toasts).toEqual([['Import terminé : 4 tâche(s)', true]]);
    expect(actions.undo()).toBe(true);
    expect(store.getDocument().tasks).toHaveLength(10);
  });

  it('merging the current backup adds nothing: says so, with nothing to undo', async () => {
    const { actions, store, toasts } = await freshCore(tenTasks());
    const before = store.getDocument();
    expect(actions.importData(serializeDocument(before), 'merge')).toBe(0);
    expect(toasts).toEqual([['Rien à importer : toutes ces tâches existent déjà.', false]]);
    expect(store.getDocument()).toBe(before);
    expect(actions.undo()).toBe(false);
  });

  it('replaces tasks and groups, keeps the settings and migrates legacy sessions', async () => {
    const { actions, store } = await freshCore(tenTasks());
    store.commit((d) => ({ ...d, settings: { ...d.settings, theme: 'dark', lastView: 'board', closeToTray: true } }));
    const file = {
      tasks: [
        makeTask('T'),
        makeTask('S', 'T', { sessions: [makeSession('legacy', '2025-01-01T00:00:00.000Z', ['ancien'])] }),
      ],
      groups: [{ id: 'g', name: 'G', color: '#000000' }],
      settings: { theme: 'light', lastView: 'timeline', closeToTray: false },
    };
    expect(actions.importData(JSON.stringify(file), 'replace')).toBe(2);
    const after = store.getDocument();
    expect(after.settings).toMatchObject({ theme: 'dark', lastView: 'board', closeToTray: true });
    expect(after.groups.map((g) => g.id)).toEqual(['g']);
    expect(after.tasks[1].sessions).toEqual([]);
    expect(after.tasks[0].sessions[0]).toMatchObject({
      id: 'legacy',
      points: [],
      subSessions: [{ taskId: 'S', points: ['ancien'] }],
    });
  });

  // A backup larger than the document makes a change too big to list record by record.
  const thirty = Array.from({ length: 30 }, (_, i) => `M${i}`);
  it.each([
    { mode: 'merge', file: ['E1', 'N0', 'N1', 'N2', 'N3', 'N4'], created: ['N0', 'N1', 'N2', 'N3', 'N4'] },
    { mode: 'merge', file: thirty, created: thirty },
    { mode: 'replace', file: ['E9', 'E1', 'R0'], created: ['E9', 'E1', 'R0'] },
  ])('makes the folders of the imported tasks, in order ($mode of $file.length)', async ({ mode, file, created }) => {
    const { actions } = await freshCore(tenTasks());
    actions.importData(JSON.stringify(makeDocument(file.map((id) => makeTask(id)))), mode);
    const paths = host.callsOf('create_task_folder').map((c) => (c.args.path as string[]).join('/'));
    expect(paths).toEqual(created);
  });

  it.each(['merge', 'replace'])('keeps the repeat rules of the backup it exports (%s)', async (mode) => {
    const repeat = { every: 2, unit: 'month' } as const;
    const exported = makeDocument([
      makeTask('R', null, { repeat }),
      makeTask('N', null, { repeat: null }),
      makeTask('O'),
    ]);
    const { actions, task } = await freshCore(tenTasks());
    const { buildBackupExport } = await import('./json-export');
    actions.importData(buildBackupExport(exported).text, mode);
    expect([task('R').repeat, task('N').repeat, 'repeat' in task('O')]).toEqual([repeat, null, false]);
  });

  it('never throws anything but a refusal on arbitrary input, and always finishes', async () => {
    const { actions } = await freshCore(tenTasks());
    const ids = ['E1', 'N1', 'N2', 'N3'];
    const shaped = fc.record(
      {
        tasks: fc.array(
          fc.oneof(
            fc.jsonValue(),
            fc.record({
              id: fc.constantFrom(...ids),
              parentId: fc.option(fc.constantFrom(...ids), { nil: null }),
              sessions: fc.jsonValue(),
            }),
          ),
        ),
        groups: fc.jsonValue(),
      },
      { requiredKeys: [] },
    );
    fc.assert(
      fc.property(fc.oneof(fc.jsonValue(), shaped), fc.constantFrom('merge', 'replace'), (value, mode) => {
        try {
          actions.importData(JSON.stringify(value ?? null), mode);
        } catch (failure) {
          expect((failure as Error).message).toBe("Ce fichier n'est pas une sauvegarde Velmora.");
        }
      }),
      { numRuns: 200 },
    );
  });
});

describe('backup export', () => {
  it('names the backup with the local stamp and holds the saved text', async () => {
    const { buildBackupExport } = await import('./json-export');
    const document = tenTasks();
    const file = buildBackupExport(document, new Date(2025, 2, 3, 9, 5));
    expect(file).toEqual({ name: 'Velmora-sauvegarde-2025-03-03-0905.json', text: JSON.stringify(document, null, 2) });
  });

  it('sends the CSV files one after the other, the second even when the first fails', async () => {
    const { savesSettled, errors } = await freshCore(tenTasks());
    const { exportCsv } = await import('../files/csv');
    host.held.add('export_file');
    const done = exportCsv();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(host.callsOf('export_file')).toHaveLength(1);
    expect(host.callsOf('export_file')[0].args.name).toMatch(/^Velmora-taches-\d{4}-\d{2}-\d{2}-\d{4}\.csv$/);
    host.callsOf('export_file')[0].reject('Export impossible : Accès refusé. (os error 5)');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(host.callsOf('export_file')[1].args.name).toMatch(/^Velmora-sessions-/);
    host.callsOf('export_file')[1].resolve('/data/Exports/x.csv');
    await done;
    await savesSettled();
    expect(errors).toEqual(['Export impossible : Accès refusé. (os error 5)']);
  });

  it('names the files written in a toast whose action shows them in the file manager', async () => {
    const { errors, toasts, toastActions } = await freshCore(tenTasks());
    const { exportCsv } = await import('../files/csv');
    await exportCsv();
    const names = host.callsOf('export_file').map((call) => call.args.name as string);
    expect(toasts).toEqual([[`Exporté dans Exports : ${names.join(', ')}`, false]]);
    expect(toastActions.map((action) => action.label)).toEqual(['Afficher']);
    toastActions[0].run();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(host.callsOf('show_export').map((call) => call.args)).toEqual([{ name: names[0] }]);
    expect(errors).toEqual([]);
  });
});
