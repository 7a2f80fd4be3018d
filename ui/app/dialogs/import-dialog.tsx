// Asks how a chosen backup comes in: added to the current tasks, or replacing everything.
import { Modal } from '../../widgets';

export type ImportMode = 'merge' | 'replace';

export function ImportDialog({ onChoose, onClose }: { onChoose: (mode: ImportMode) => void; onClose: () => void }) {
  const footer = (
    <>
      <button type="button" class="btn btn-subtle" onClick={onClose}>
        Annuler
      </button>
      <span class="spacer" />
      <button type="button" class="btn btn-default" data-autofocus onClick={() => onChoose('merge')}>
        Ajouter
      </button>
      <button type="button" class="btn btn-danger" onClick={() => onChoose('replace')}>
        Remplacer tout
      </button>
    </>
  );
  return (
    <Modal title="Importer la sauvegarde" onClose={onClose} width={480} footer={footer}>
      <p>
        <b>Ajouter</b> : ajoute les tâches qui n'existent pas encore.
        <br />
        <b>Remplacer tout</b> : remplace toutes vos tâches et groupes actuels.
        <br />
        <br />
        Dans les deux cas, Ctrl+Z annule l'import.
      </p>
    </Modal>
  );
}
