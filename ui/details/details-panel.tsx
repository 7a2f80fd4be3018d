// The details panel: the selected task, read and edited in place. The root draws a fresh panel per task.
import { useMemo, useRef, useState } from 'preact/hooks';
import type { Task } from '../core/document';
import { DetailsBox } from './details-box';
import { DetailsHeader } from './details-header';
import { DetailsMeta } from './details-meta';
import { ancestorsOf, childrenByParent, descendantIds, indexById, sessionCountOf } from '../core/tree';
import { useSelect } from '../core/use-store';
import { parentCandidates, sameCandidates, type ParentCandidate } from './parent-candidates';
import { SessionsLink } from './sessions-link';
import { SubtasksSection } from './subtasks-section';
import { DescriptionField, TitleField } from './text-fields';

export interface DetailsPanelProps {
  task: Task;
  onClose: () => void;
  onSelect: (taskId: string) => void;
  onOpenSessions: (taskId: string) => void;
}

export function DetailsPanel({ task, onClose, onSelect, onOpenSessions }: DetailsPanelProps) {
  const tasks = useSelect((d) => d.tasks);
  const groups = useSelect((d) => d.groups);
  const [dateError, setDateError] = useState(false);
  // Most changes leave the candidates as they were; keeping the same list spares redrawing its options.
  const lastCandidates = useRef<ParentCandidate[]>([]);

  const tree = useMemo(() => {
    const byId = indexById(tasks);
    const candidates = parentCandidates(tasks, task.id);
    if (!sameCandidates(lastCandidates.current, candidates)) lastCandidates.current = candidates;
    return {
      byId,
      ancestors: ancestorsOf(task, byId),
      subtasks: childrenByParent(tasks).get(task.id) ?? [],
      candidates: lastCandidates.current,
      descendantCount: descendantIds(task.id, tasks).length,
      sessionCount: sessionCountOf(task, byId),
    };
  }, [tasks, task]);
  const isSubtask = task.parentId !== null;

  return (
    <aside class="details">
      <DetailsHeader task={task} ancestors={tree.ancestors} descendantCount={tree.descendantCount} onClose={onClose} onSelect={onSelect} />
      <div class="details-body">
        <TitleField task={task} />
        <SubtasksSection parent={task} subtasks={tree.subtasks} onSelect={onSelect} />
        <DescriptionField task={task} />
        <DetailsBox
          task={task}
          parent={task.parentId ? tree.byId.get(task.parentId) : undefined}
          candidates={tree.candidates}
          groups={groups}
          dateError={dateError}
          onDateError={setDateError}
        />
        <section class="panel-section">
          <span class="section-label">Réalisation</span>
          <SessionsLink count={tree.sessionCount} isSubtask={isSubtask} onOpen={() => onOpenSessions(task.id)} />
        </section>
        <DetailsMeta task={task} />
      </div>
    </aside>
  );
}
