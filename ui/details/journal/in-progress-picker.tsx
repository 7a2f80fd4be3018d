// The toolbar's " En cours " menu: every task in progress, at any level, to open its history. Once opened
// it stays built and is only hidden when closed (see `MenuPopover`).
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { ancestorsOf } from '../../core/document/tree';
import { Icon, TypeIcon } from '../../widgets';
import { stillWhileClosed, useKeptOpen } from '../../widgets/kept-popup';
import { countPhrase } from '../../widgets/count-phrase';
import { filterByTitle, inProgressTasks, subSessionCounts } from './popover-counts';
import { useKeyedState } from './use-keyed-state';
import { MenuPopover, MenuToggle } from './menu-toggle';
import { useOutsideClose } from './use-outside-close';
import { useRevealMore } from '../../hooks/use-reveal-more';

export interface InProgressPickerProps {
  tasks: Task[];
  byId: Map<string, Task>;
  onPick: (taskId: string) => void;
}

export function InProgressPicker({ tasks, byId, onPick }: InProgressPickerProps) {
  const [open, built, setOpen] = useKeptOpen(); // the menu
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
      {built && (
        <RunningMenu
          open={open}
          running={running}
          filter={filter}
          byId={byId}
          onFilter={setFilter}
          onClose={() => setOpen(false)}
          onPick={(taskId) => {
            onPick(taskId);
            setOpen(false);
          }}
        />
      )}
    </div>
  );
}

interface RunningMenuProps {
  open: boolean;
  running: Task[];
  filter: string;
  byId: Map<string, Task>;
  onFilter: (text: string) => void;
  onClose: () => void;
  onPick: (taskId: string) => void;
}

const RunningMenu = stillWhileClosed(function RunningMenu(props: RunningMenuProps) {
  const { open, filter, onClose } = props;
  return (
    <MenuPopover open={open} label="Tâches en cours">
      <div class="popover-header">
        <span>Tâches en cours</span>
        <button type="button" class="icon-btn small" title="Fermer" onClick={onClose}>
          <Icon.cross size={12} />
        </button>
      </div>
      <FilterRow open={open} filter={filter} onFilter={props.onFilter} onClose={onClose} />
      <RunningList
        open={open}
        tasks={filterByTitle(props.running, filter)}
        filter={filter}
        byId={props.byId}
        onPick={props.onPick}
      />
    </MenuPopover>
  );
});

function FilterRow({
  open,
  filter,
  onFilter,
  onClose,
}: {
  open: boolean;
  filter: string;
  onFilter: (text: string) => void;
  onClose: () => void;
}) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (open) input.current?.focus();
  }, [open]);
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
  open: boolean;
  tasks: Task[];
  filter: string;
  byId: Map<string, Task>;
  onPick: (taskId: string) => void;
}

function RunningList({ open, tasks, filter, byId, onPick }: RunningListProps) {
  // Each filter, and each opening, starts at the top of the list, as a menu just built would.
  const [drawn, setDrawn] = useKeyedState(open ? filter : null, () => LIST_CHUNK);
  const more = useRevealMore(open && tasks.length > drawn, drawn, () => setDrawn(drawn + LIST_CHUNK));
  const list = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open && list.current) list.current.scrollTop = 0;
  }, [open]);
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
    <div ref={list} class="popover-list">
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
