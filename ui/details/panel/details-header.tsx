// Header of the details panel: breadcrumb, folder, archive / restore / delete, close.
import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { Breadcrumb } from './breadcrumb';
import { actions } from '../../core/actions';
import { ConfirmDialog, Icon, OpenFolderButton } from '../../widgets';
import { archiveTitle, deleteMessage, deleteTitle } from '../../widgets/task-texts';

export interface DetailsHeaderProps {
  task: Task;
  ancestors: Task[];
  descendantCount: number;
  onClose: () => void;
  onSelect: (taskId: string) => void;
}

export function DetailsHeader({ task, ancestors, descendantCount, onClose, onSelect }: DetailsHeaderProps) {
  const [confirming, setConfirming] = useState(false);
  const isSubtask = task.parentId !== null;

  const remove = () => {
    const parentId = task.parentId;
    setConfirming(false);
    actions.deleteTask(task.id);
    if (parentId)
      onSelect(parentId); // the panel moves to the parent
    else onClose();
  };
  const archive = () => {
    actions.setArchived(task.id, true);
    onClose();
  };

  return (
    <header class="details-header">
      {/* The breadcrumb takes the free width itself, pushing the buttons to the right edge. */}
      <Breadcrumb ancestors={ancestors} isSubtask={isSubtask} onSelect={onSelect} />
      <OpenFolderButton task={task} className="icon-btn" />
      {isSubtask ? (
        <IconButton title="Supprimer la sous-tâche" onClick={() => setConfirming(true)}>
          <Icon.trash />
        </IconButton>
      ) : task.archived ? (
        <>
          <IconButton title="Restaurer" onClick={() => actions.setArchived(task.id, false)}>
            <Icon.restore />
          </IconButton>
          <IconButton title="Supprimer définitivement" onClick={() => setConfirming(true)}>
            <Icon.trash />
          </IconButton>
        </>
      ) : (
        <IconButton title={archiveTitle(descendantCount)} onClick={archive}>
          <Icon.archive />
        </IconButton>
      )}
      <IconButton title="Fermer (Échap)" onClick={onClose}>
        <Icon.cross />
      </IconButton>
      {confirming && (
        <ConfirmDialog
          title={deleteTitle(task.title)}
          message={deleteMessage(isSubtask, descendantCount)}
          confirmLabel="Supprimer"
          danger
          onConfirm={remove}
          onCancel={() => setConfirming(false)}
        />
      )}
    </header>
  );
}

function IconButton({ title, onClick, children }: { title: string; onClick: () => void; children: ComponentChildren }) {
  return (
    <button type="button" class="icon-btn" title={title} aria-label={title} onClick={onClick}>
      {children}
    </button>
  );
}
