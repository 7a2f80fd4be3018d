// One sub-session being written in the composer.
import { useEffect, useRef } from 'preact/hooks';
import { Icon, SubtaskIcon } from '../../views/widgets';
import type { TreeEntry } from '../../core/tree';

/** The value of the drop-down entry that creates a new sub-task when the session is saved. */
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
  onChange: (changes: Partial<SubDraftBlock>) => void;
  onRemove: () => void;
}

/** One sub-session being written: which sub-task (or a new one) and its points. */
export function SubDraft({ block, choices, onChange, onRemove }: Props) {
  const titleInput = useRef<HTMLInputElement>(null);
  const creating = block.taskId === NEW_SUBTASK;
  useEffect(() => {
    if (creating) titleInput.current?.focus();
  }, [creating]);

  return (
    <div class="sub-draft">
      <div class="sub-draft-head">
        <SubtaskIcon size={14} />
        <select class="input" value={block.taskId} onChange={(e) => onChange({ taskId: e.currentTarget.value })}>
          {choices.map((choice) => (
            <option key={choice.task.id} value={choice.task.id}>{choiceLabel(choice)}</option>
          ))}
          <option value={NEW_SUBTASK}>＋ Nouvelle sous-tâche…</option>
        </select>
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
