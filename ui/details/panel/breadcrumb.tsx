// Where the task shown in the details panel sits: its ancestors as links, then its own kind.
import type { Task } from '../../core/document/document';
import { TypeIcon } from '../../widgets';

export interface BreadcrumbProps {
  ancestors: Task[]; // top-level first, immediate parent last
  isSubtask: boolean;
  onSelect: (taskId: string) => void;
}

export function Breadcrumb({ ancestors, isSubtask, onSelect }: BreadcrumbProps) {
  return (
    <nav class="breadcrumb" aria-label="Position de la tâche">
      {ancestors.map((a) => (
        <span key={a.id} class="crumb">
          <button type="button" class="link-btn crumb-title" data-full={a.title} onClick={() => onSelect(a.id)}>
            {a.title}
          </button>
          <span class="crumb-sep">/</span>
        </span>
      ))}
      <span class="crumb current">
        <TypeIcon sub={isSubtask} /> {isSubtask ? 'Sous-tâche' : 'Tâche'}
      </span>
    </nav>
  );
}
