// @vitest-environment jsdom
import { fireEvent, render, screen, waitFor } from '@testing-library/preact';
import { describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../../core/host/fake-host';
import { freshHostEachTest } from './host-testing';
import { RestoreDialog } from './restore-dialog';
import { Modal } from '../../widgets';

const host: FakeHost = await vi.hoisted(async () => (await import('../../core/host/fake-host')).installFakeHost());
freshHostEachTest(host);
Element.prototype.scrollIntoView = () => {}; // jsdom lays nothing out

const backups: Record<string, string> = {
  'data-2025-03-04-1810-2.json': JSON.stringify({ tasks: [{ sessions: [{}, {}] }, {}] }),
  'data-2025-03-04-1810.json': '{"tasks": [',
  'data-2025-03-03-0905.json': JSON.stringify({ tasks: [{ sessions: [{}] }] }),
};

// Answers each read with that backup's text, as the host would.
function serveBackups() {
  host.answers.list_backups = Object.keys(backups);
  host.held.add('read_backup');
  const answered = new Set<unknown>();
  return setInterval(() => {
    for (const call of host.callsOf('read_backup')) {
      if (answered.has(call)) continue;
      answered.add(call);
      call.resolve(backups[call.args.name as string]);
    }
  }, 5);
}

const rows = () => [...document.querySelectorAll('.backup-row')].map((row) => row.textContent);

describe('restore dialog', () => {
  it('lists the backups in the order the host gives (newest first), with their date, time and counts', async () => {
    const timer = serveBackups();
    render(<RestoreDialog onRestored={() => {}} onClose={() => {}} />);
    await waitFor(() => expect(rows().filter((row) => !row!.includes('…'))).toHaveLength(3));
    clearInterval(timer);
    expect(rows()).toEqual([
      'mardi 4 mars 2025 à 18:102 tâches · 2 sessionsRestaurer',
      'mardi 4 mars 2025 à 18:10illisibleRestaurer',
      'lundi 3 mars 2025 à 09:051 tâche · 1 sessionRestaurer',
    ]);
    const buttons = [...document.querySelectorAll<HTMLButtonElement>('.backup-row button')];
    expect(buttons.map((b) => b.disabled)).toEqual([false, true, false]);
    // The focus starts on the newest entry, not on its button, where a reflex Enter would restore.
    expect(document.activeElement).toBe(document.querySelector('.backup-row'));
    expect(screen.getByText('Ctrl+Z annule la restauration.')).toBeTruthy();
  });

  it('says when there is no backup yet', async () => {
    host.answers.list_backups = [];
    render(<RestoreDialog onRestored={() => {}} onClose={() => {}} />);
    await screen.findByText("Aucune sauvegarde pour l'instant.");
  });

  it('restores the chosen backup after a copy of data.json, and closes', async () => {
    const timer = serveBackups();
    const restored = vi.fn();
    render(<RestoreDialog onRestored={restored} onClose={() => {}} />);
    await waitFor(() => expect(rows()[2]).toContain('1 tâche'));
    fireEvent.click(document.querySelectorAll('.backup-row button')[2]);
    await waitFor(() => expect(restored).toHaveBeenCalledOnce());
    clearInterval(timer);
    expect(host.callsOf('backup_data')).toHaveLength(1);
  });

  it('moves between its entries with the arrows, and its Escape closes it alone', async () => {
    const timer = serveBackups();
    const closedRestore = vi.fn();
    const closedUnder = vi.fn();
    render(
      <Modal title="Paramètres" onClose={closedUnder}>
        <RestoreDialog onRestored={() => {}} onClose={closedRestore} />
      </Modal>,
    );
    await waitFor(() => expect(document.activeElement?.className).toBe('backup-row'));
    clearInterval(timer);
    const entries = [...document.querySelectorAll('.backup-row')];
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(entries[1]);
    fireEvent.keyDown(document.activeElement!, { key: 'End' });
    expect(document.activeElement).toBe(entries[2]);
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(closedRestore).toHaveBeenCalledOnce();
    expect(closedUnder).not.toHaveBeenCalled();
  });
});
