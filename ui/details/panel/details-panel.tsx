// The details panel: the selected task, read and edited in place. The root draws a fresh panel per task.
import { memo } from 'preact/compat';
import { useMemo, useState } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { useSelect } from '../../hooks/use-store';
import { DetailsBox } from './details-box';
import { DetailsHeader } from './details-header';
import { DetailsMeta } from './details-meta';
import { panelFacts } from './panel-facts';
import { SessionsLink } from './sessions-link';
import { SubtasksSection } from './subtasks-section';
import { DescriptionField, TitleField } from './text-fields';

export interface DetailsPanelProps {
  task: Task;
  onClose: () => void;
  onSelect: (taskId: string) => void;
  // `compose`: the user asked to record a first session, so the journal opens its composer on the task.
  onOpenSessions: (taskId: string, compose: boolean) => void;
}

// Memoised: a key stroke in the search field or a new toast redraws the root, not the panel.
export const DetailsPanel = memo(function DetailsPanel({ task, onClose, onSelect, onOpenSessions }: DetailsPanelProps) {
  const tasks = useSelect((d) => d.tasks);
  const groups = useSelect((d) => d.groups);
  const [dateError, setDateError] = useState(false);
  const tree = useMemo(() => panelFacts(tasks, task), [tasks, task]);
  const isSubtask = task.parentId !== null;

  return (
    <aside class="details" aria-label="Détails de la tâche" tabIndex={-1}>
      <DetailsHeader
        task={task}
        ancestors={tree.ancestors}
        descendantCount={tree.descendantCount}
        onClose={onClose}
        onSelect={onSelect}
      />
      <div class="details-body">
        <TitleField task={task} />
        <SubtasksSection parent={task} subtasks={tree.subtasks} onSelect={onSelect} />
        <DescriptionField task={task} />
        <DetailsBox
          task={task}
          parent={tree.parent}
          candidates={tree.candidates}
          groups={groups}
          dateError={dateError}
          onDateError={setDateError}
        />
        <section class="panel-section">
          <span class="section-label">Réalisation</span>
          <SessionsLink
            count={tree.sessionCount}
            isSubtask={isSubtask}
            onOpen={() => onOpenSessions(task.id, tree.sessionCount === 0)}
          />
        </section>
        <DetailsMeta task={task} />
      </div>
    </aside>
  );
});
