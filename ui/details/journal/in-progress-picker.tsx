// The toolbar's " En cours " menu: every task in progress, at any level, to open its history.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { ancestorsOf } from '../../core/document/tree';
import { Icon, TypeIcon } from '../../widgets';
import { countPhrase } from '../../widgets/count-phrase';
import { filterByTitle, inProgressTasks, subSessionCounts } from './popover-counts';
import { useKeyedState } from './use-keyed-state';
import { MenuToggle } from './menu-toggle';
import { useOutsideClose } from './use-outside-close';
import { useRevealMore } from '../../hooks/use-reveal-more';

export interface InProgressPickerProps {
  tasks: Task[];
  byId: Map<string, Task>;
  onPick: (taskId: string) => void;
}

export function InProgressPicker({ tasks, byId, onPick }: InProgressPickerProps) {
  const [open, setOpen] = useState(false);
  const [filter, setFilter] = useState('');
  const anchor = useRef<HTMLDivElement>(null);
  useOutsideClose(open, anchor, () => setOpen(false));
  const running = useMemo(() => inProgressTasks(tasks), [tasks]);

  return (
    <div class="menu-anchor" ref={anchor}>
      <MenuToggle open={open} onToggle={() => setOpen(!open)}>
        <span class="status-dot" /> En cours <span class="board-count">{running.length}</span>{' '}
        <Icon.chevronDown size={14} />
      </MenuToggle>
      {open && (
        <div class="popover" role="dialog" aria-label="Tâches en cours">
          <div class="popover-header">
            <span>Tâches en cours</span>
            <button type="button" class="icon-btn small" title="Fermer" onClick={() => setOpen(false)}>
              <Icon.cross size={12} />
            </button>
          </div>
          <FilterRow filter={filter} onFilter={setFilter} onClose={() => setOpen(false)} />
          <RunningList
            tasks={filterByTitle(running, filter)}
            filter={filter}
            byId={byId}
            onPick={(taskId) => {
              onPick(taskId);
              setOpen(false);
            }}
          />
        </div>
      )}
    </div>
  );
}

function FilterRow({
  filter,
  onFilter,
  onClose,
}: {
  filter: string;
  onFilter: (text: string) => void;
  onClose: () => void;
}) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => input.current?.focus(), []);
  return (
    <div class="popover-filter">
      <input
        ref={input}
        class="input"
        placeholder="Filtrer les tâches"
        value={filter}
        onInput={(e) => onFilter(e.currentTarget.value)}
        onKeyDown={(e) => {
          if (e.key !== 'Escape') return;
          e.stopPropagation();
          onClose();
        }}
      />
    </div>
  );
}

// Long lists are drawn a hundred entries at a time as the user scrolls down the popover.
const LIST_CHUNK = 100;

interface RunningListProps {
  tasks: Task[];
  filter: string;
  byId: Map<string, Task>;
  onPick: (taskId: string) => void;
}

function RunningList({ tasks, filter, byId, onPick }: RunningListProps) {
  const [drawn, setDrawn] = useKeyedState(filter, () => LIST_CHUNK);
  const more = useRevealMore(tasks.length > drawn, drawn, () => setDrawn(drawn + LIST_CHUNK));
  if (tasks.length === 0) {
    return (
      <div class="popover-list">
        <div class="popover-empty">Aucune tâche en cours</div>
      </div>
    );
  }
  // Sub-session counts per top-level task, made once for all the sub-tasks listed under it.
  const countsByRoot = new Map<string, Map<string, number>>();
  const countOf = (task: Task, top: Task | undefined) => {
    if (task.parentId === null) return task.sessions.length;
    if (!top) return 0;
    if (!countsByRoot.has(top.id)) countsByRoot.set(top.id, subSessionCounts(top));
    return countsByRoot.get(top.id)!.get(task.id) ?? 0;
  };
  return (
    <div class="popover-list">
      {tasks.slice(0, drawn).map((task) => {
        const sub = task.parentId !== null;
        const ancestors = sub ? ancestorsOf(task, byId) : [];
        const path = ancestors.map((ancestor) => ancestor.title).join(' › ');
        return (
          <button type="button" key={task.id} onClick={() => onPick(task.id)}>
            <TypeIcon sub={sub} />
            <span class="popover-item">
              <span class="popover-item-title" data-full={task.title}>
                {task.title}
              </span>
              {sub && (
                <span class="popover-item-path" data-full={path}>
                  {path}
                </span>
              )}
            </span>
            <span class="muted small">
              {countPhrase(countOf(task, ancestors[0]), sub ? 'sous-session' : 'session')}
            </span>
          </button>
        );
      })}
      {tasks.length > drawn && <div ref={more} class="popover-more" />}
    </div>
  );
}
