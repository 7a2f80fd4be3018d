// A task's sub-tasks as a collapsible tree of small links under a board card, and the card's toggle for it.
import { useState } from 'preact/hooks';
import type { Task } from '../core/document/document';
import { Glyph, ImportancePicker, OpenFolderButton, StatusPicker, SubtaskBadge, TypeIcon } from '.';

export interface SubtaskLinksProps {
  parentId: string; // the task whose children are shown
  depth?: number; // 0 under the card itself
  childrenOf: ReadonlyMap<string, Task[]>; // children in sibling order (the root's children map)
  selectedId: string | null;
  onSelect: (taskId: string) => void;
}

export function SubtaskLinks({ parentId, depth = 0, childrenOf, selectedId, onSelect }: SubtaskLinksProps) {
  const children = childrenOf.get(parentId);
  if (!children || children.length === 0) return null;
  return (
    <div class={depth === 0 ? 'subtask-links' : undefined}>
      {children.map((child) => (
        <SubtaskLinkEntry
          key={child.id}
          task={child}
          depth={depth}
          childrenOf={childrenOf}
          selectedId={selectedId}
          onSelect={onSelect}
        />
      ))}
    </div>
  );
}

interface EntryProps extends Omit<SubtaskLinksProps, 'parentId'> {
  task: Task;
  depth: number;
}

function SubtaskLinkEntry({ task, depth, childrenOf, selectedId, onSelect }: EntryProps) {
  const [open, setOpen] = useState(false);
  const hasChildren = (childrenOf.get(task.id)?.length ?? 0) > 0;
  const select = (e: MouseEvent) => {
    e.stopPropagation(); // the card underneath must not select its own task
    onSelect(task.id);
  };
  const toggle = (e: MouseEvent) => {
    e.stopPropagation();
    setOpen((o) => !o);
  };
  return (
    <>
      <div
        class={`subtask-link${task.id === selectedId ? ' selected' : ''}`}
        style={{ paddingLeft: `${6 + 16 * depth}px` }}
        onClick={select}
      >
        {hasChildren ? (
          <button
            type="button"
            class="tree-toggle"
            aria-label={open ? 'Replier les sous-tâches' : 'Déplier les sous-tâches'}
            aria-expanded={open}
            onClick={toggle}
          >
            <Glyph name={open ? 'chevronDown' : 'chevronRight'} size={12} />
          </button>
        ) : (
          <span class="tree-spacer small" />
        )}
        <TypeIcon sub size={14} />
        <span class={`subtask-link-title${task.status === 'done' ? ' done' : ''}`} data-full={task.title}>
          {task.title}
        </span>
        <ImportancePicker task={task} />
        <StatusPicker task={task} />
        <OpenFolderButton task={task} />
      </div>
      {open && (
        <SubtaskLinks
          parentId={task.id}
          depth={depth + 1}
          childrenOf={childrenOf}
          selectedId={selectedId}
          onSelect={onSelect}
        />
      )}
    </>
  );
}

export interface SubtaskToggleProps {
  open: boolean;
  onToggle: () => void;
  done: number; // sub-task counts of the card's task (subtaskCounts)
  total: number;
}

// Shows or hides a card's links tree; drawn only when the task has sub-tasks.
export function SubtaskToggle({ open, onToggle, done, total }: SubtaskToggleProps) {
  if (total === 0) return null;
  return (
    <button
      type="button"
      class="subtask-toggle"
      title={open ? 'Masquer les sous-tâches' : 'Afficher les sous-tâches'}
      onMouseDown={(e) => e.stopPropagation()}
      onClick={(e) => {
        e.stopPropagation();
        onToggle();
      }}
    >
      <Glyph name={open ? 'chevronDown' : 'chevronRight'} size={12} />
      <SubtaskBadge done={done} total={total} />
    </button>
  );
}
