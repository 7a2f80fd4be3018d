// The sub-tasks of the task shown in the details panel: progress, rows ordered by dragging, quick creation.
import type { RefObject } from 'preact';
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { actions } from '../../core/actions';
import { useItemControlsUntabbable } from '../../keyboard/item-controls';
import { useTreeKeys } from '../../keyboard/tree-keys';
import { Icon, ImportancePicker, OpenFolderButton, StatusPicker, TypeIcon } from '../../widgets';
import { siblingReorder, useRowDrag } from '../../widgets/row-drag';
import { progressPercent } from '../../core/derived/subtask-counts';
import { TitleChips, useTitleCapture, withCaptured } from './title-chips';

const rowId = (row: { id: string }) => row.id;

export interface SubtasksSectionProps {
  parent: Task;
  subtasks: readonly Task[]; // direct children, archived or not, in sibling order
  onSelect: (taskId: string) => void;
}

export function SubtasksSection({ parent, subtasks, onSelect }: SubtasksSectionProps) {
  const [adding, setAdding] = useState(false);
  const quickField = useRef<HTMLInputElement>(null);
  const openQuickAdd = () => {
    setAdding(true);
    quickField.current?.focus(); // already open: back to its field
  };
  const drag = useRowDrag((dragged, target, after) => {
    siblingReorder(dragged, target, after); // a refused drop (another parent, foreign text) changes nothing
  });
  const done = subtasks.filter((t) => t.status === 'done').length;
  const total = subtasks.length;
  // The rows by keyboard: one Tab stop, arrows between them, Enter opens one, Alt+↑/↓ moves it like a drop.
  const section = useRef<HTMLElement>(null);
  const rows = useMemo(() => subtasks.map((task) => ({ id: task.id, depth: 0 })), [subtasks]);
  const keys = useTreeKeys(section, {
    rows,
    idOf: rowId,
    expandable: () => false,
    expanded: () => false,
    onToggle: () => {},
    onOpen: onSelect,
    preferred: null,
    onMove: (dragged, target, after) => void siblingReorder(dragged, target, after),
  });
  useItemControlsUntabbable(section);

  return (
    <section class="panel-section" ref={section} {...keys.containerProps}>
      <div class="panel-section-header">
        <span class="section-label">Sous-tâches</span>
        {total > 0 && (
          <>
            <div class="progress" title={`${done} / ${total} terminée(s)`}>
              <div style={{ width: `${(done / total) * 100}%` }} />
            </div>
            <span class="muted small">{`${progressPercent(done, total)} % terminé`}</span>
          </>
        )}
        <span class="spacer" />
        <button type="button" class="icon-btn small" title="Créer une sous-tâche" onClick={openQuickAdd}>
          <Icon.plus size={14} />
        </button>
      </div>
      {total > 0 && (
        <div class="subtask-list">
          {subtasks.map((task) => (
            <div
              key={task.id}
              class={`subtask-row${drag.dropClass(task.id)}`}
              data-nav-id={task.id}
              tabIndex={task.id === keys.tabStop ? 0 : -1}
              {...drag.dnd(task.id)}
              onClick={() => onSelect(task.id)}
            >
              <span class="grip" title="Glisser pour réordonner">
                <Icon.grip size={14} />
              </span>
              <TypeIcon sub />
              <span class={`subtask-title${task.status === 'done' ? ' done' : ''}`} data-full={task.title}>
                {task.title}
              </span>
              <ImportancePicker task={task} />
              <StatusPicker task={task} />
              <OpenFolderButton task={task} />
            </div>
          ))}
        </div>
      )}
      {adding ? (
        <QuickAdd parent={parent} field={quickField} onClose={() => setAdding(false)} />
      ) : (
        total === 0 && (
          <button type="button" class="add-placeholder" onClick={() => setAdding(true)}>
            <Icon.plus size={14} /> Ajouter une sous-tâche
          </button>
        )
      )}
    </section>
  );
}

// Creates sub-tasks one title after another; stays open until Escape.
function QuickAdd({
  parent,
  field,
  onClose,
}: {
  parent: Task;
  field: RefObject<HTMLInputElement>;
  onClose: () => void;
}) {
  const [text, setText] = useState('');
  const capture = useTitleCapture(text);
  useEffect(() => field.current?.focus(), [field]);
  const create = () => {
    const values = withCaptured(
      { title: text, groupId: parent.groupId, importance: 3, startDate: null, endDate: null },
      capture.read,
    );
    const title = values.title.trim();
    if (!title) return;
    actions.createTask({ ...values, parentId: parent.id, title, description: '', status: 'todo' });
    setText('');
    capture.reset();
    field.current?.focus();
  };
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      create();
    } else if (e.key === 'Escape') {
      e.stopPropagation(); // closes the quick add only, not the whole panel
      setText('');
      onClose();
    }
  };
  return (
    <>
      <div class="quick-add">
        <TypeIcon sub />
        <input
          ref={field}
          class="input"
          placeholder="Titre de la sous-tâche (Entrée pour créer, Échap pour fermer)"
          value={text}
          onInput={(e) => setText(e.currentTarget.value)}
          onKeyDown={onKeyDown}
        />
        <button type="button" class="btn btn-primary" disabled={!capture.read.title.trim()} onClick={create}>
          Créer
        </button>
      </div>
      <TitleChips capture={capture} />
    </>
  );
}
