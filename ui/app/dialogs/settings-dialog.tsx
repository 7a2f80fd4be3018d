// Settings: start at login, close to the tray, exports, backup import, a data folder lock that could not be taken
// and the program's version.
import { useEffect, useRef, useState } from 'preact/hooks';
import { actions } from '../../core/actions';
import { exportBackup } from '../../core/saving/json-export';
import {
  hostAppVersion,
  hostAvailable,
  hostGetAutostart,
  hostGetLockFailure,
  hostGetTrayAvailable,
  hostSetAutostart,
} from '../../core/host/bridge';
import { openDataFolder } from '../../core/files/open-folders';
import { exportCsv } from '../../core/files/csv';
import type { VelmoraDocument } from '../../core/document/document';
import { reportError } from '../../core/feedback';
import { getDocument } from '../../core/changes/store';
import { useSelect } from '../../hooks/use-store';
import { desktopTexts, NO_TRAY_HINT } from './desktop-texts';
import { ImportDialog, type ImportMode } from './import-dialog';
import { ReminderSettings } from './reminder-settings';
import { RestoreDialog } from './restore-dialog';
import { Icon, Modal, Quoted, ToggleRow } from '../../widgets';

const selectCloseToTray = (doc: VelmoraDocument) => doc.settings.closeToTray;
const desktop = desktopTexts();

export function SettingsDialog({ onClose }: { onClose: () => void }) {
  const closeToTray = useSelect(selectCloseToTray);
  const autostart = useAutostart();
  const version = useVersion();
  const trayAvailable = useTrayAvailable();
  const lockFailure = useLockFailure();
  const [pendingImport, setPendingImport] = useState<string | null>(null);
  const [restoring, setRestoring] = useState(false);
  const chooser = useRef<HTMLInputElement>(null);

  const onFileChosen = async () => {
    const input = chooser.current!;
    const file = input.files?.[0];
    if (!file) return;
    try {
      setPendingImport(await file.text());
    } catch (error) {
      reportError(error);
    } finally {
      input.value = ''; // choosing the same file again must be noticed
    }
  };

  const runImport = async (mode: ImportMode) => {
    const text = pendingImport;
    setPendingImport(null);
    if (text === null) return;
    try {
      await actions.importData(text, mode);
      onClose();
    } catch (error) {
      reportError(error instanceof Error ? error.message : error);
    }
  };

  const footer = (
    <button type="button" class="btn btn-primary" onClick={onClose}>
      Fermer
    </button>
  );
  return (
    <>
      <Modal title="Paramètres" onClose={onClose} width={600} footer={footer}>
        <div class="settings">
          <section>
            <h3 class="settings-title">{desktop.heading}</h3>
            <ToggleRow
              label={desktop.autostartLabel}
              hint="L'application démarre réduite dans la zone de notification."
              checked={autostart.enabled}
              onChange={autostart.change}
            />
            <ToggleRow
              label="Fermer dans la zone de notification"
              hint={desktop.closeToTrayHint}
              checked={closeToTray}
              onChange={(on) => actions.setCloseToTray(on)}
            />
            {!trayAvailable && <p class="form-hint settings-no-tray">{NO_TRAY_HINT}</p>}
          </section>
          <ReminderSettings />
          <section>
            <h3 class="settings-title">Données</h3>
            {lockFailure && <p class="error-text settings-lock-failure">{lockFailure}</p>}
            <p class="muted">
              <Quoted text="Les fichiers exportés sont enregistrés dans le dossier des données, sous « Exports »." />
            </p>
            <div class="settings-actions">
              <button type="button" class="btn btn-default" onClick={() => exportBackup(getDocument())}>
                Exporter une sauvegarde (JSON)
              </button>
              <button type="button" class="btn btn-default" onClick={() => exportCsv(getDocument())}>
                Exporter pour Excel (CSV)
              </button>
              <button type="button" class="btn btn-default" onClick={() => chooser.current?.click()}>
                Importer une sauvegarde…
              </button>
              {hostAvailable && (
                <button type="button" class="btn btn-default" onClick={() => setRestoring(true)}>
                  Restaurer une sauvegarde…
                </button>
              )}
              <button type="button" class="btn btn-subtle" onClick={openDataFolder}>
                <Icon.folder /> Ouvrir le dossier des données
              </button>
            </div>
            <input ref={chooser} type="file" accept=".json,application/json" hidden onChange={onFileChosen} />
          </section>
          <p class="muted">
            Velmora version <b>{version}</b>
          </p>
        </div>
      </Modal>
      {pendingImport !== null && <ImportDialog onChoose={runImport} onClose={() => setPendingImport(null)} />}
      {restoring && <RestoreDialog onRestored={onClose} onClose={() => setRestoring(false)} />}
    </>
  );
}

// The start-at-login switch shows only what the host last confirmed.
function useAutostart() {
  const [enabled, setEnabled] = useState(false);
  const [, setAsking] = useState(0);
  const alive = useAlive();
  const changed = useRef(false); // a late first answer must not undo a change the host has confirmed since
  useEffect(() => {
    hostGetAutostart().then((on) => alive.current && !changed.current && setEnabled(on === true), reportError);
  }, [alive]);
  const change = async (next: boolean) => {
    setAsking((n) => n + 1); // redraw at once so the switch keeps the confirmed state until the host answers
    try {
      await hostSetAutostart(next);
      changed.current = true;
      if (alive.current) setEnabled(next);
    } catch (error) {
      reportError(error);
      if (alive.current) setAsking((n) => n + 1);
    }
  };
  return { enabled, change };
}

// Whether the desktop has a notification area, as the host last saw; asked each time the dialog opens.
function useTrayAvailable(): boolean {
  const [available, setAvailable] = useState(true);
  const alive = useAlive();
  useEffect(() => {
    hostGetTrayAvailable().then(
      (on) => alive.current && setAvailable(on !== false),
      () => {},
    );
  }, [alive]);
  return available;
}

// Why the data folder's lock could not be taken at start, if it could not: it stays so while the program runs.
function useLockFailure(): string | null {
  const [failure, setFailure] = useState<string | null>(null);
  const alive = useAlive();
  useEffect(() => {
    hostGetLockFailure().then(
      (text) => alive.current && setFailure(text),
      () => {},
    );
  }, [alive]);
  return failure;
}

function useVersion(): string {
  const [version, setVersion] = useState('');
  const alive = useAlive();
  useEffect(() => {
    hostAppVersion().then(
      (v) => alive.current && setVersion(String(v)),
      () => {},
    );
  }, [alive]);
  return version;
}

function useAlive() {
  const alive = useRef(true);
  useEffect(() => () => void (alive.current = false), []);
  return alive;
}
