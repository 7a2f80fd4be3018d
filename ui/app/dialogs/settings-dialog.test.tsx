// @vitest-environment jsdom
// Tests of the settings dialog.
import { fireEvent, render, screen, waitFor } from '@testing-library/preact';
import { describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../../core/host/fake-host';
import { setErrorHook } from '../../core/feedback';
import { freshHostEachTest } from './host-testing';
import { SettingsDialog } from './settings-dialog';

const host: FakeHost = await vi.hoisted(async () => (await import('../../core/host/fake-host')).installFakeHost());
const errors = freshHostEachTest(host);

const autostartSwitch = () =>
  screen.getByText("Lancer Velmora à l'ouverture de session").closest('label')!.querySelector('input')!;
const settle = () => new Promise((r) => setTimeout(r, 0));

describe('the data folder lock', () => {
  it('a lock the start could not take is told in the data section, as the host words it', async () => {
    const failure =
      'Verrou du dossier de données impossible : No locks available (os error 37). ' +
      'Un autre Velmora pourrait y écrire en même temps.';
    host.answers.get_lock_failure = failure;
    render(<SettingsDialog onClose={() => {}} />);
    await waitFor(() => expect(screen.getByText(failure).closest('section')!.textContent).toMatch(/^Données/));
  });

  it('a lock held says nothing', async () => {
    render(<SettingsDialog onClose={() => {}} />);
    await settle();
    expect(screen.queryByText(/Verrou du dossier/)).toBeNull();
  });
});

describe('start-at-login switch', () => {
  it('shows what the host reports, and the version in bold', async () => {
    host.answers.get_autostart = true;
    host.answers.app_version = '1.4.2';
    render(<SettingsDialog onClose={() => {}} />);
    await waitFor(() => expect(autostartSwitch().checked).toBe(true));
    expect(screen.getByText('1.4.2').tagName).toBe('B');
    expect(screen.getByText('1.4.2').parentElement!.textContent).toBe('Velmora version 1.4.2');
  });

  it('stays off and reports the failure when the host cannot read it; a failed version is ignored', async () => {
    host.failures.get_autostart = 'Impossible de lire le démarrage automatique : Accès refusé (os error 13)';
    host.failures.app_version = 'x';
    render(<SettingsDialog onClose={() => {}} />);
    await settle();
    expect(autostartSwitch().checked).toBe(false);
    expect(errors).toEqual(['Impossible de lire le démarrage automatique : Accès refusé (os error 13)']);
    expect(screen.getByText('Velmora version', { exact: false }).textContent).toBe('Velmora version ');
  });

  it('shows the new state only once the host has confirmed it', async () => {
    host.answers.get_autostart = false;
    host.held.add('set_autostart');
    render(<SettingsDialog onClose={() => {}} />);
    await settle();
    fireEvent.click(autostartSwitch());
    await settle();
    expect(host.callsOf('set_autostart').map((c) => c.args)).toEqual([{ enabled: true }]);
    expect(autostartSwitch().checked).toBe(false);
    host.callsOf('set_autostart')[0].resolve(null);
    await waitFor(() => expect(autostartSwitch().checked).toBe(true));
  });

  it('keeps its previous state and shows the failure when the change is refused', async () => {
    host.answers.get_autostart = true;
    host.failures.set_autostart =
      'Impossible de modifier le démarrage automatique : Permission non accordée (os error 1)';
    render(<SettingsDialog onClose={() => {}} />);
    await waitFor(() => expect(autostartSwitch().checked).toBe(true));
    fireEvent.click(autostartSwitch());
    await settle();
    expect(autostartSwitch().checked).toBe(true);
    expect(errors).toEqual(['Impossible de modifier le démarrage automatique : Permission non accordée (os error 1)']);
  });

  it('ignores a first answer that comes after a confirmed change', async () => {
    host.held.add('get_autostart');
    render(<SettingsDialog onClose={() => {}} />);
    fireEvent.click(autostartSwitch());
    await waitFor(() => expect(autostartSwitch().checked).toBe(true));
    host.callsOf('get_autostart')[0].resolve(false);
    await settle();
    expect(autostartSwitch().checked).toBe(true);
  });
});

describe('close-to-tray switch', () => {
  const noTray = 'Aucune zone de notification sur ce bureau : la croix réduit la fenêtre.';
  it.each([
    { answer: false, hint: true },
    { answer: true, hint: false },
    { failure: 'x', hint: false },
  ])(
    'with the host saying $answer (failing: $failure) shows the no-tray hint: $hint',
    async ({ answer, failure, hint }) => {
      if (failure) host.failures.get_tray_available = failure;
      else host.answers.get_tray_available = answer;
      render(<SettingsDialog onClose={() => {}} />);
      await settle();
      expect(screen.queryByText(noTray) !== null).toBe(hint);
      expect(errors).toEqual([]);
    },
  );
});

describe('data folder', () => {
  it('asks the host to open it and, when no file manager starts, says why and where the folder is', async () => {
    const paths: Array<string | undefined> = [];
    setErrorHook((text, path) => (errors.push(text), paths.push(path)));
    host.failures.open_data_folder = "Impossible d'ouvrir l'explorateur : No such file or directory (os error 2)";
    host.answers.get_data_dir = '/home/léa/data';
    render(<SettingsDialog onClose={() => {}} />);
    fireEvent.click(screen.getByText('Ouvrir le dossier des données'));
    await settle();
    expect(host.callsOf('open_data_folder')).toHaveLength(1);
    expect(errors).toEqual([host.failures.open_data_folder]);
    expect(paths).toEqual(['/home/léa/data']);
  });
});
