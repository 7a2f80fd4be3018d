// @vitest-environment jsdom
// Tests of the open-folder button.
import { cleanup, fireEvent, render } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../core/host/fake-host';
import { makeDocument, makeTask } from '../core/test-fixtures';

const host: FakeHost = await vi.hoisted(async () => (await import('../core/host/fake-host')).installFakeHost());
const openedPaths = () => host.callsOf('open_task_folder').map((call) => call.args.path);

const { commit } = await import('../core/changes/store');
const { setErrorHook } = await import('../core/feedback');
const { OpenFolderButton } = await import('./open-folder-button');

afterEach(() => {
  cleanup();
  host.reset();
});

describe('open-folder button', () => {
  it('opens the path of the task as the document holds it now, without reaching the row', async () => {
    const drawn = makeTask('C1', 'A1');
    commit(() => makeDocument([makeTask('A1'), makeTask('B1'), drawn]));
    const rowClick = vi.fn();
    const rowPress = vi.fn();
    const { getByTitle } = render(
      <div onClick={rowClick} onMouseDown={rowPress}>
        <OpenFolderButton task={drawn} />
      </div>,
    );
    commit((d) => ({ ...d, tasks: d.tasks.map((t) => (t.id === 'C1' ? { ...t, parentId: 'B1' } : t)) })); // moved since drawn
    const button = getByTitle('Ouvrir le dossier');
    expect(button.getAttribute('draggable')).toBe('false');
    expect(button.className).toBe('icon-btn small folder-btn');
    fireEvent.mouseDown(button);
    fireEvent.click(button);
    expect(openedPaths()).toEqual([['B1', 'C1']]);
    expect([rowClick.mock.calls.length, rowPress.mock.calls.length]).toEqual([0, 0]);
  });

  it('shows a failure as an error with the host text and the path of the folder', async () => {
    const errors: Array<[string, string | undefined]> = [];
    setErrorHook((text, path) => errors.push([text, path]));
    commit(() => makeDocument([makeTask('A1'), makeTask('B2', 'A1')]));
    const failure = 'Impossible d’ouvrir le dossier : Permission denied (os error 13)';
    host.answers.get_data_dir = '/home/léa/Velmora/data';
    host.failures.open_task_folder = failure;
    const { getByTitle } = render(<OpenFolderButton task={makeTask('B2', 'A1')} className="icon-btn" />);
    fireEvent.click(getByTitle('Ouvrir le dossier'));
    await vi.waitFor(() => expect(errors).toEqual([[failure, '/home/léa/Velmora/data/Taches/A1/B2']]));
  });
});
