// The rows of the sessions journal: compact rows in the journal of all tasks, full rows with every
// point (and the editor) in one task's history.
import type { Session, SubSession, Task } from '../../core/document/document';
import { Icon, TaskIcon } from '../../widgets';
import { countPhrase } from '../../widgets/count-phrase';
import { headline, pointCount, type Entry } from './journal-entries';
import type { SessionInput } from '../../core/actions';
import { SessionComposer } from './session-composer';
import { formatTime } from './session-dates';

const NEUTRAL_BLOCK_COLOR = '#8590A2';

interface CompactRowProps {
  entry: Entry;
  byId: Map<string, Task>;
  tabStop: boolean; // the one row of the journal in the Tab order
  onOpen: (entry: Entry) => void;
}

export function CompactRow({ entry, byId, tabStop, onOpen }: CompactRowProps) {
  const { session, task } = entry;
  const points = pointCount(session);
  const subs = session.subSessions;
  const title = headline(session);
  return (
    <li class="commit-row clickable" data-nav-id={session.id} tabIndex={tabStop ? 0 : -1} onClick={() => onOpen(entry)}>
      <div class="commit-main">
        <div class="commit-title">
          <span class="commit-title-text" data-full={title}>
            {title}
          </span>
          {points > 1 && <span class="more-badge">+{points - 1}</span>}
        </div>
        <div class="commit-meta">
          <TaskIcon size={14} />
          <span class="commit-task" data-full={task.title}>
            {task.title}
          </span>
          <span>· {countPhrase(points, 'point')}</span>
          {subs.length > 0 && (
            <span class="commit-subs">
              · {countPhrase(subs.length, 'sous-session')} : {subTaskTitles(subs, byId)}
            </span>
          )}
        </div>
      </div>
      <span class="commit-time">{formatTime(session.date)}</span>
    </li>
  );
}

function subTaskTitles(subs: SubSession[], byId: Map<string, Task>): string {
  const titles: string[] = [];
  for (const sub of subs) {
    const subTask = byId.get(sub.taskId);
    if (subTask) titles.push(subTask.title);
  }
  return titles.join(', ');
}

export interface HistoryRowProps {
  entry: Entry;
  // 1-based position of the session in its task's stored sessions.
  position: number;
  flashed: boolean;
  tabStop: boolean;
  editing: boolean;
  scope: string | null;
  colors: Map<string, string>;
  byId: Map<string, Task>;
  onEdit: (session: Session | null) => void;
  onSave: (input: SessionInput) => void;
  onDelete: (entry: Entry) => void;
  onOpenTask: (taskId: string) => void;
}

export function HistoryRow(props: HistoryRowProps) {
  const { entry, position, flashed, tabStop, editing, onEdit, onSave, onDelete } = props;
  const { session, task } = entry;
  const subs = session.subSessions.length;
  return (
    <li
      id={`session-${session.id}`}
      class={flashed ? 'commit-row expanded flash' : 'commit-row expanded'}
      data-nav-id={session.id}
      tabIndex={tabStop ? 0 : -1}
    >
      <div class="commit-head">
        <span class="session-name">Session {position}</span>
        <span class="muted small">
          {countPhrase(pointCount(session), 'point')}
          {subs > 0 && ` · ${countPhrase(subs, 'sous-session')}`}
        </span>
        <span class="spacer" />
        <span class="commit-actions">
          <button type="button" class="icon-btn small" title="Modifier" onClick={() => onEdit(session)}>
            <Icon.pencil size={13} />
          </button>
          <button type="button" class="icon-btn small" title="Supprimer" onClick={() => onDelete(entry)}>
            <Icon.trash size={13} />
          </button>
        </span>
        <span class="commit-time">{formatTime(session.date)}</span>
      </div>
      {editing ? (
        <SessionComposer
          initialTaskId={task.id}
          initial={session}
          submitLabel="Enregistrer"
          onSubmit={({ input }) => onSave(input)}
          onCancel={() => onEdit(null)}
        />
      ) : (
        <SessionBlocks {...props} />
      )}
    </li>
  );
}

// The session's points, its task's first, then each sub-session's, as far as the scope lets them through.
function SessionBlocks({ entry: { session, task }, scope, colors, byId, onOpenTask }: HistoryRowProps) {
  const showGeneral = session.points.length > 0 && (scope === null || scope === task.id);
  const subs = scope === null ? session.subSessions : session.subSessions.filter((sub) => sub.taskId === scope);
  const block = (key: string, taskId: string, points: string[]) => (
    <SessionBlock
      key={key}
      taskId={taskId}
      points={points}
      color={colors.get(taskId) ?? NEUTRAL_BLOCK_COLOR}
      byId={byId}
      onOpenTask={onOpenTask}
    />
  );
  return (
    <div class="session-blocks">
      {showGeneral && block('general', task.id, session.points)}
      {subs.length > 0 && <div class="sub-sessions">{subs.map((sub) => block(sub.id, sub.taskId, sub.points))}</div>}
    </div>
  );
}

interface SessionBlockProps {
  taskId: string;
  points: string[];
  color: string;
  byId: Map<string, Task>;
  onOpenTask: (taskId: string) => void;
}

function SessionBlock({ taskId, points, color, byId, onOpenTask }: SessionBlockProps) {
  const blockTask = byId.get(taskId);
  const title = blockTask ? blockTask.title : 'Sous-tâche supprimée';
  return (
    <div class="session-block" style={{ '--scope-color': blockTask ? color : NEUTRAL_BLOCK_COLOR }}>
      <button type="button" class="scope-chip" title="Ouvrir la tâche" onClick={() => blockTask && onOpenTask(taskId)}>
        <span class="scope-dot" />
        <span data-full={title}>{title}</span>
      </button>
      <ul class="session-points">
        {points.map((point, i) => (
          <li key={i}>
            <Icon.check size={14} class="point-check" />
            <span>{point}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}
