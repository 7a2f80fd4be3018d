// The dialog that creates a group, or renames, recolours or deletes one (deletion takes two clicks).
import { useEffect, useRef, useState } from 'preact/hooks';
import { actions } from '../../core/actions';
import { groupPalette } from '../../core/document/constants';
import type { Group } from '../../core/document/document';
import { radioTarget } from '../../keyboard/nav-keys';
import { Modal, Quoted } from '../../widgets';

export function GroupEditor({ group, onClose }: { group: Group | null; onClose: () => void }) {
  const [name, setName] = useState(group?.name ?? '');
  const [color, setColor] = useState(group?.color ?? groupPalette[0]);
  const [deleteRequested, setDeleteRequested] = useState(false);
  const nameField = useRef<HTMLInputElement>(null);
  useEffect(() => nameField.current?.focus(), []);

  // The swatches are one radio group: one Tab stop, the arrows check the next colour.
  const checked = groupPalette.findIndex((swatch) => sameColor(swatch, color));
  const onSwatchKey = (event: KeyboardEvent) => {
    const next = radioTarget(Math.max(checked, 0), groupPalette.length, event.key);
    if (next === null || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    setColor(groupPalette[next]);
    (event.currentTarget as HTMLElement).querySelectorAll<HTMLElement>('[role="radio"]')[next]?.focus();
  };
  const trimmed = name.trim();
  const save = (event?: Event) => {
    event?.preventDefault();
    if (!trimmed) return;
    if (group) actions.updateGroup(group.id, { name: trimmed, color });
    else actions.addGroup(trimmed, color);
    onClose();
  };
  const remove = () => {
    if (!group) return;
    if (!deleteRequested) {
      setDeleteRequested(true);
      return;
    }
    actions.deleteGroup(group.id);
    onClose();
  };

  const footer = (
    <>
      {group && (
        <button
          type="button"
          class={deleteRequested ? 'btn btn-danger' : 'btn btn-subtle danger-text'}
          onClick={remove}
        >
          {deleteRequested ? 'Confirmer la suppression' : 'Supprimer'}
        </button>
      )}
      <span class="spacer" />
      <button type="button" class="btn btn-subtle" onClick={onClose}>
        Annuler
      </button>
      <button type="button" class="btn btn-primary" disabled={!trimmed} onClick={() => save()}>
        {group ? 'Enregistrer' : 'Créer'}
      </button>
    </>
  );

  return (
    <Modal title={group ? 'Modifier le groupe' : 'Nouveau groupe'} onClose={onClose} width={440} footer={footer}>
      <form class="form" onSubmit={save}>
        <label class="field">
          <span>
            Nom <span class="req">*</span>
          </span>
          <input ref={nameField} class="input" value={name} onInput={(e) => setName(e.currentTarget.value)} />
        </label>
        <div class="field">
          <span>Couleur</span>
          <div class="swatches" role="radiogroup" aria-label="Couleur" onKeyDown={onSwatchKey}>
            {groupPalette.map((swatch, i) => (
              <button
                key={swatch}
                type="button"
                role="radio"
                aria-checked={i === checked}
                tabIndex={i === Math.max(checked, 0) ? 0 : -1}
                class={i === checked ? 'swatch selected' : 'swatch'}
                style={{ background: swatch }}
                aria-label={swatch}
                onClick={() => setColor(swatch)}
              />
            ))}
          </div>
        </div>
        {deleteRequested && (
          <p class="form-hint">
            <Quoted text="Les tâches de ce groupe deviendront « sans groupe »." />
          </p>
        )}
      </form>
    </Modal>
  );
}

function sameColor(a: string, b: string): boolean {
  return a.toLowerCase() === b.toLowerCase();
}
