// One sub-session being written in the composer.
import { useLayoutEffect, useMemo, useRef } from 'preact/hooks';
import { Icon, Listbox, SubtaskIcon } from '../../widgets';
import type { TreeEntry } from '../../core/document/tree';

// The value of the drop-down entry that creates a new sub-task when the session is saved.
export const NEW_SUBTASK = '__new';

export interface SubDraftBlock {
  key: string;
  taskId: string;
  newTitle: string;
  text: string;
}

const NBSP = '\u00a0';

function choiceLabel({ task, depth }: TreeEntry): string {
  return NBSP.repeat(3 * depth) + (depth > 0 ? '↳ ' : '') + task.title;
}

interface Props {
  block: SubDraftBlock;
  choices: TreeEntry[];
  // The label of the block's task when it is none of the choices (a task of another tree, or a deleted one).
  keptLabel?: string;
  onChange: (changes: Partial<SubDraftBlock>) => void;
  onRemove: () => void;
}

// One sub-session being written: which sub-task (or a new one) and its points.
export function SubDraft({ block, choices, keptLabel, onChange, onRemove }: Props) {
  const titleInput = useRef<HTMLInputElement>(null);
  const creating = block.taskId === NEW_SUBTASK;
  const options = useMemo(
    () => [
      ...(keptLabel !== undefined ? [{ value: block.taskId, label: keptLabel }] : []),
      ...choices.map((choice) => ({ value: choice.task.id, label: choiceLabel(choice) })),
      { value: NEW_SUBTASK, label: '＋ Nouvelle sous-tâche…' },
    ],
    [choices, keptLabel, block.taskId],
  );
  // Focused as soon as it is drawn, not after the next paint: the first letters typed are not lost.
  useLayoutEffect(() => {
    if (creating) titleInput.current?.focus();
  }, [creating]);

  return (
    <div class="sub-draft">
      <div class="sub-draft-head">
        <SubtaskIcon size={14} />
        <Listbox
          class="input"
          label="Sous-tâche"
          value={block.taskId}
          options={options}
          onChange={(taskId) => onChange({ taskId })}
        />
        {creating && (
          <input
            ref={titleInput}
            class="input"
            placeholder="Titre de la nouvelle sous-tâche"
            value={block.newTitle}
            onInput={(e) => onChange({ newTitle: e.currentTarget.value })}
          />
        )}
        <button type="button" class="icon-btn small" title="Retirer la sous-session" onClick={onRemove}>
          <Icon.cross size={12} />
        </button>
      </div>
      <textarea
        class="input"
        rows={2}
        placeholder="Points réalisés sur cette sous-tâche, un par ligne"
        value={block.text}
        onInput={(e) => onChange({ text: e.currentTarget.value })}
      />
    </div>
  );
}
