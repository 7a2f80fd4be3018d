// The rolling backups of "Sauvegardes", newest first, each with its date and what it holds; "Restaurer"
// brings one back in place of the current tasks and groups.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { hostListBackups, hostReadBackup } from '../../core/host/bridge';
import { reportError } from '../../core/feedback';
import { backupDate, restoreBackup, summarizeBackup, type BackupSummary } from '../../core/saving/backups';
import { countPhrase } from '../../widgets/count-phrase';
import { linearTarget, plainKey } from '../../keyboard/nav-keys';
import { useRovingFocus } from '../../keyboard/roving-focus';
import { Modal } from '../../widgets';

interface Listed {
  name: string;
  summary?: BackupSummary | null; // undefined while being read, null when unreadable
}

export function RestoreDialog({ onRestored, onClose }: { onRestored: () => void; onClose: () => void }) {
  const backups = useBackups();
  const body = useRef<HTMLDivElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const names = useMemo(() => (backups ?? []).map((backup) => backup.name), [backups]);
  const keys = useRovingFocus(list, {
    ids: names,
    preferred: null,
    onKey: (event, name) => (plainKey(event) ? linearTarget(names, name, event.key) : null),
  });
  const listed = backups !== null;
  // Keyboard users land on the newest backup's entry, not on a button that a reflex Enter would press
  // (on "Fermer" when there is none), once the list is in.
  useEffect(() => {
    if (!listed) return;
    const dialog = body.current?.closest('[role="dialog"]');
    dialog?.querySelector<HTMLElement>('.backup-row, .modal-footer button')?.focus();
  }, [listed]);

  const busy = useRef(false); // one restore at a time: a double click is one undo step
  const restore = async (name: string) => {
    if (busy.current) return;
    busy.current = true;
    try {
      restoreBackup(await hostReadBackup(name));
      onRestored();
    } catch (error) {
      reportError(error instanceof Error ? error.message : error);
      busy.current = false;
    }
  };

  const footer = (
    <button type="button" class="btn btn-primary" onClick={onClose}>
      Fermer
    </button>
  );
  return (
    <Modal title="Restaurer une sauvegarde" onClose={onClose} width={560} footer={footer} ownEscape>
      <div ref={body}>
        <p class="muted">Ctrl+Z annule la restauration.</p>
        {backups === null ? (
          <p>Chargement…</p>
        ) : backups.length === 0 ? (
          <p>Aucune sauvegarde pour l'instant.</p>
        ) : (
          <ul class="backup-list" aria-label="Sauvegardes" ref={list} {...keys.containerProps}>
            {backups.map((backup) => (
              <BackupRow
                key={backup.name}
                backup={backup}
                tabStop={backup.name === keys.tabStop}
                onRestore={() => restore(backup.name)}
              />
            ))}
          </ul>
        )}
      </div>
    </Modal>
  );
}

function BackupRow({ backup, tabStop, onRestore }: { backup: Listed; tabStop: boolean; onRestore: () => void }) {
  const when = whenText(backup.name);
  return (
    <li class="backup-row" data-nav-id={backup.name} tabIndex={tabStop ? 0 : -1}>
      <span class="backup-when">{when}</span>
      <span class="backup-counts muted">{countsText(backup.summary)}</span>
      <button
        type="button"
        class="btn btn-default"
        aria-label={`Restaurer la sauvegarde du ${when}`}
        disabled={backup.summary === null}
        onClick={onRestore}
      >
        Restaurer
      </button>
    </li>
  );
}

// Lists the backups at once, then reads them one at a time for their counts.
function useBackups(): Listed[] | null {
  const [backups, setBackups] = useState<Listed[] | null>(null);
  useEffect(() => {
    let alive = true;
    (async () => {
      const names = await hostListBackups();
      let listed: Listed[] = names.map((name) => ({ name }));
      if (alive) setBackups(listed);
      for (const name of names) {
        const summary = await hostReadBackup(name).then(summarizeBackup, () => null);
        if (!alive) return;
        listed = listed.map((backup) => (backup.name === name ? { name, summary } : backup));
        setBackups(listed);
      }
    })().catch((error) => {
      reportError(error);
      if (alive) setBackups([]);
    });
    return () => void (alive = false);
  }, []);
  return backups;
}

function whenText(name: string): string {
  const date = backupDate(name);
  if (!date) return name;
  const day = date.toLocaleDateString('fr-FR', { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' });
  const time = date.toLocaleTimeString('fr-FR', { hour: '2-digit', minute: '2-digit' });
  return `${day} à ${time}`;
}

function countsText(summary: BackupSummary | null | undefined): string {
  if (summary === undefined) return '…';
  if (summary === null) return 'illisible';
  return `${countPhrase(summary.tasks, 'tâche')} · ${countPhrase(summary.sessions, 'session')}`;
}
