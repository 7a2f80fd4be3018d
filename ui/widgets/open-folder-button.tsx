// The button that opens a task's folder on disk.
import type { Task } from '../core/document/document';
import { openTaskFolder } from '../core/files/open-folders';
import { getDocument } from '../core/changes/store';
import { indexById, taskPath } from '../core/document/tree';
import { Glyph } from './glyphs';
import { stopPropagation } from './stop';

// Opens the task's folder on disk. Never a drag handle, never selects the row it sits in.
export function OpenFolderButton({ task, className = 'icon-btn small' }: { task: Task; className?: string }) {
  const open = (event: MouseEvent) => {
    event.stopPropagation();
    // The path is taken from the document as it is now: the task may have moved since this was drawn.
    const tasks = getDocument().tasks;
    const byId = indexById(tasks);
    void openTaskFolder(taskPath(byId.get(task.id) ?? task, byId));
  };
  return (
    <button
      type="button"
      class={`${className} folder-btn`}
      title="Ouvrir le dossier"
      draggable={false}
      onClick={open}
      onMouseDown={stopPropagation}
    >
      <Glyph name="folder" size={className.includes('small') ? 14 : 16} />
    </button>
  );
}
