// The groups view: one collapsible section per group, then "Sans groupe", each a tree of its tasks.
import { memo } from 'preact/compat';
import { useCallback, useMemo, useState } from 'preact/hooks';
import type { Task } from '../core/document';
import { subtaskCounts } from '../details/panel/subtask-counts';
import {
  type GroupRow, type GroupSection, groupSections, itemCount, layOutSections, NO_GROUP_COLOR, sectionProgress, withinLimit,
} from './group-sections';
import { useReveal } from '../hooks/use-reveal-more';
import type { ViewInputs } from './view-inputs';
import { DateChip, Icon, ImportancePicker, OpenFolderButton, StatusPicker, SubtaskBadge, TypeIcon } from './widgets';

const ROWS_STEP = 20; // section headers and rows drawn at a time

export const GroupsView = memo(function GroupsView({ tasks, childrenOf, flat, byId, groups, selectedId, onSelect, onCreate }: ViewInputs) {
  const sections = useMemo(() => groupSections(tasks, groups), [tasks, groups]);
  const [collapsed, toggleCollapsed] = useToggleSet();
  const [expanded, toggleExpanded] = useToggleSet();
  const laidOut = useMemo(
    () => layOutSections(sections, collapsed, childrenOf, expanded, flat),
    [sections, collapsed, childrenOf, expanded, flat],
  );
  // Long views are drawn top to bottom as the user scrolls; headers and rows share one limit.
  const reveal = useReveal(itemCount(laidOut), ROWS_STEP, viewScroller);
  return (
    <div class="groups-view">
      {withinLimit(laidOut, reveal.limit).map(({ section, open, rows }) => (
        <GroupSectionView key={section.key} section={section} open={open} onToggle={toggleCollapsed} onCreate={onCreate}>
          <SectionRows
            empty={section.items.length === 0}
            rows={rows}
            childrenOf={childrenOf}
            expanded={expanded}
            flat={flat}
            byId={byId}
            selectedId={selectedId}
            onSelect={onSelect}
            onExpand={toggleExpanded}
          />
        </GroupSectionView>
      ))}
      {reveal.marker && <div ref={reveal.marker} />}
    </div>
  );
});

const viewScroller = (marker: HTMLElement) => marker.closest('.content-view');

/** A set of keys kept as an immutable value, so that memoised children see a change by identity. */
function useToggleSet(): [ReadonlySet<string>, (key: string) => void] {
  const [set, setSet] = useState<ReadonlySet<string>>(() => new Set());
  const toggle = useCallback((key: string) => {
    setSet((current) => {
      const next = new Set(current);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  }, []);
  return [set, toggle];
}

interface SectionProps {
  section: GroupSection;
  open: boolean;
  onToggle: (key: string) => void;
  onCreate: (groupId?: string | null) => void;
  children: preact.ComponentChildren;
}

function GroupSectionView({ section, open, onToggle, onCreate, children }: SectionProps) {
  const { key, group, items } = section;
  const progress = sectionProgress(items);
  const name = group ? group.name : 'Sans groupe';
  const create = (event: MouseEvent) => {
    event.stopPropagation(); // creating does not fold the section
    onCreate(group ? group.id : undefined);
  };
  return (
    <section class="group-section">
      <div class="group-section-header" onClick={() => onToggle(key)}>
        {open ? <Icon.chevronDown /> : <Icon.chevronRight />}
        <span class="group-dot" style={{ '--group-color': group ? group.color : NO_GROUP_COLOR }} />
        <span class="group-section-title" data-full={name}>{name}</span>
        <span class="board-count">{progress.count}</span>
        {progress.count > 0 && (
          <div class="progress" title={`${progress.done} / ${progress.count} terminée(s)`}>
            <div style={{ width: `${progress.percent}%` }} />
          </div>
        )}
        <span class="spacer" />
        <button type="button" class="icon-btn small" title="Créer une tâche dans ce groupe" onClick={create}>
          <Icon.plus size={14} />
        </button>
      </div>
      {open && <div class="group-rows">{children}</div>}
    </section>
  );
}

interface RowsProps {
  empty: boolean;
  rows: GroupRow[];
  childrenOf: Map<string, Task[]>;
  expanded: ReadonlySet<string>;
  flat: boolean;
  byId: ReadonlyMap<string, Task>;
  selectedId: string | null;
  onSelect: (taskId: string) => void;
  onExpand: (taskId: string) => void;
}

function SectionRows({ empty, rows, childrenOf, expanded, flat, byId, selectedId, onSelect, onExpand }: RowsProps) {
  if (empty) return <div class="group-empty">Aucune tâche</div>;
  return (
    <>
      {rows.map(({ task, depth }) => {
        const counts = subtaskCounts(childrenOf, task.id);
        const parent = flat && task.parentId !== null ? byId.get(task.parentId) : undefined;
        return (
          <GroupRowView
            key={task.id}
            task={task}
            depth={depth}
            expandable={!flat && counts.total > 0}
            expanded={expanded.has(task.id)}
            parentTitle={parent ? parent.title : null}
            total={counts.total}
            done={counts.done}
            selected={task.id === selectedId}
            onSelect={onSelect}
            onExpand={onExpand}
          />
        );
      })}
    </>
  );
}

interface RowProps {
  task: Task;
  depth: number;
  expandable: boolean;
  expanded: boolean;
  parentTitle: string | null;
  total: number;
  done: number;
  selected: boolean;
  onSelect: (taskId: string) => void;
  onExpand: (taskId: string) => void;
}

const GroupRowView = memo(function GroupRowView(props: RowProps) {
  const { task, depth, expandable, expanded, parentTitle, total, done, selected, onSelect, onExpand } = props;
  const expand = (event: MouseEvent) => {
    event.stopPropagation(); // unfolding does not select the row
    onExpand(task.id);
  };
  return (
    <div class={selected ? 'group-row selected' : 'group-row'} style={{ paddingLeft: `${12 + depth * 24}px` }} onClick={() => onSelect(task.id)}>
      {expandable ? (
        <button
          type="button"
          class="tree-toggle"
          aria-label={expanded ? 'Replier les sous-tâches' : 'Déplier les sous-tâches'}
          aria-expanded={expanded}
          onClick={expand}
        >
          {expanded ? <Icon.chevronDown size={14} /> : <Icon.chevronRight size={14} />}
        </button>
      ) : (
        <span class="tree-spacer" />
      )}
      <TypeIcon sub={task.parentId !== null} />
      {parentTitle !== null && <span class="parent-key" data-full={parentTitle}>{parentTitle} /</span>}
      <span class={task.status === 'done' ? 'group-row-title done' : 'group-row-title'} data-full={task.title}>{task.title}</span>
      <SubtaskBadge total={total} done={done} />
      <span class="spacer" />
      <DateChip date={task.endDate} status={task.status} />
      <ImportancePicker task={task} />
      <StatusPicker task={task} />
      <OpenFolderButton task={task} />
    </div>
  );
});
