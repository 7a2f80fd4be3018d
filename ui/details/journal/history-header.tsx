// The head of one task's history.
import type { Task } from '../../core/document/document';
import { Icon, StatusLozenge, TaskIcon } from '../../widgets';
import type { HistoryStats } from './journal-entries';
import { ScopeFilter } from './scope-filter';
import { formatStatsDate } from './session-dates';
import type { TreeEntry } from '../../core/document/tree';

interface Props {
  root: Task;
  stats: HistoryStats;
  scopeList: TreeEntry[];
  colors: Map<string, string>;
  byId: Map<string, Task>;
  scope: string | null;
  onScope: (value: string | null) => void;
  onBack: () => void;
  onOpenTask: (taskId: string) => void;
}

// The head of one task's history: the way back, the task, its statistics and the scope filter.
export function HistoryHeader({ root, stats, scopeList, colors, byId, scope, onScope, onBack, onOpenTask }: Props) {
  return (
    <div class="history-header">
      <button type="button" class="btn btn-subtle back-btn" onClick={onBack}>
        <Icon.back /> Toutes les sessions
      </button>
      <div class="history-title-row">
        <TaskIcon />
        <button
          type="button"
          class="link-btn history-title"
          title="Ouvrir la tâche"
          onClick={() => onOpenTask(root.id)}
        >
          {root.title}
        </button>
        <StatusLozenge status={root.status} />
      </div>
      <div class="history-stats">
        <span>
          <strong>{stats.sessions}</strong> {stats.sessions > 1 ? 'sessions' : 'session'}
        </span>
        <span>
          <strong>{stats.points}</strong> {stats.points > 1 ? 'points réalisés' : 'point réalisé'}
        </span>
        {stats.first !== null && <span>depuis le {formatStatsDate(stats.first)}</span>}
        {scopeList.length > 1 && (
          <ScopeFilter scope={scopeList} colors={colors} byId={byId} value={scope} onChange={onScope} />
        )}
      </div>
    </div>
  );
}
