// The groups view: one collapsible section per group, then "Sans groupe", each a tree of its tasks.
import { memo } from 'preact/compat';
import { useCallback, useMemo, useRef, useState } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { subtaskCounts } from '../../core/derived/subtask-counts';
import {
  type GroupRow,
  type GroupSection,
  groupSections,
  itemCount,
  layOutSections,
  NO_GROUP_COLOR,
  sectionProgress,
  withinLimit,
} from './group-sections';
import { useReveal } from '../../hooks/use-reveal-more';
import { OWN_TAB_STOP, useItemControlsUntabbable } from '../../keyboard/item-controls';
import { useTreeKeys } from '../../keyboard/tree-keys';
import type { ViewInputs } from '../view-inputs';
import {
  DateChip,
  Glyph,
  Icon,
  ImportancePicker,
  OpenFolderButton,
  RepeatMark,
  StatusPicker,
  SubtaskBadge,
  TypeIcon,
} from '../../widgets';

const ROWS_STEP = 20; // section headers and rows drawn at a time

export const GroupsView = memo(function GroupsView({
  tasks,
  childrenOf,
  flat,
  byId,
  groups,
  selectedId,
  onSelect,
  onCreate,
}: ViewInputs) {
  const sections = useMemo(() => groupSections(tasks, groups), [tasks, groups]);
  const [collapsed, toggleCollapsed] = useToggleSet();
  const [expanded, toggleExpanded] = useToggleSet();
  const laidOut = useMemo(
    () => layOutSections(sections, collapsed, childrenOf, expanded, flat),
    [sections, collapsed, childrenOf, expanded, flat],
  );
  const view = useRef<HTMLDivElement>(null);
  const items = useMemo(() => navItemsOf(laidOut), [laidOut]);
  const keys = useTreeKeys(view, {
    rows: items,
    idOf: navItemId,
    expandable: (id) => isSectionItem(id) || (!isCreateItem(id) && !flat && (childrenOf.get(id)?.length ?? 0) > 0),
    expanded: (id) => (isSectionItem(id) ? !collapsed.has(sectionKeyOf(id)) : expanded.has(id)),
    onToggle: (id) => (isSectionItem(id) ? toggleCollapsed(sectionKeyOf(id)) : toggleExpanded(id)),
    onOpen: (id) => {
      if (isSectionItem(id)) toggleCollapsed(sectionKeyOf(id));
      else if (isCreateItem(id)) onCreate(createGroupOf(id, sections));
      else onSelect(id);
    },
    preferred: selectedId,
    beside: isCreateItem,
  });
  useItemControlsUntabbable(view);
  // Long views are drawn top to bottom as the user scrolls; headers and rows share one limit, which
  // always takes in the keyboard's tab stop.
  const reveal = useReveal(itemCount(laidOut), ROWS_STEP, viewScroller, keys.tabStopIndex + 1);
  return (
    <div class="groups-view" role="tree" aria-label="Groupes" ref={view} {...keys.containerProps}>
      {withinLimit(laidOut, reveal.limit).map(({ section, open, rows }) => (
        <GroupSectionView
          key={section.key}
          section={section}
          open={open}
          tabStop={keys.tabStop === sectionItemId(section.key)}
          createTabStop={keys.tabStop === createItemId(section.key)}
          onToggle={toggleCollapsed}
          onCreate={onCreate}
        >
          <SectionRows
            empty={section.items.length === 0}
            rows={rows}
            childrenOf={childrenOf}
            expanded={expanded}
            flat={flat}
            byId={byId}
            selectedId={selectedId}
            tabStop={keys.tabStop}
            onSelect={onSelect}
            onExpand={toggleExpanded}
          />
        </GroupSectionView>
      ))}
      {reveal.marker && <div ref={reveal.marker} role="presentation" />}
    </div>
  );
});

const viewScroller = (marker: HTMLElement) => marker.closest('.content-view');

// Section headers take the keyboard's focus too, as the top level of the view's tree.
const SECTION_PREFIX = 'section:';
const sectionItemId = (key: string) => SECTION_PREFIX + key;
const isSectionItem = (id: string) => id.startsWith(SECTION_PREFIX);
const sectionKeyOf = (id: string) => id.slice(SECTION_PREFIX.length);

// Each header's create button is an item of its own, just after the header: the view stays one Tab stop.
const CREATE_PREFIX = 'create:';
const createItemId = (key: string) => CREATE_PREFIX + key;
const isCreateItem = (id: string) => id.startsWith(CREATE_PREFIX);
// The group a create item creates in; none for "Sans groupe", where the root's default applies.
function createGroupOf(id: string, sections: readonly GroupSection[]): string | undefined {
  const key = id.slice(CREATE_PREFIX.length);
  return sections.find((s) => s.key === key)?.group?.id;
}

const navItemId = (item: { id: string }) => item.id;

// Headers, their create buttons and rows in drawing order, a header one level above its section's top rows.
function navItemsOf(laidOut: readonly { section: GroupSection; rows: GroupRow[] }[]) {
  const items: { id: string; depth: number }[] = [];
  for (const { section, rows } of laidOut) {
    items.push({ id: sectionItemId(section.key), depth: 0 });
    items.push({ id: createItemId(section.key), depth: 1 });
    for (const { task, depth } of rows) items.push({ id: task.id, depth: depth + 1 });
  }
  return items;
}

// A set of keys kept as an immutable value, so that memoised children see a change by identity.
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
  tabStop: boolean;
  createTabStop: boolean;
  onToggle: (key: string) => void;
  onCreate: (groupId?: string | null) => void;
  children: preact.ComponentChildren;
}

function GroupSectionView({ section, open, tabStop, createTabStop, onToggle, onCreate, children }: SectionProps) {
  const { key, group, items } = section;
  const progress = sectionProgress(items);
  const name = group ? group.name : 'Sans groupe';
  const create = (event: MouseEvent) => {
    event.stopPropagation(); // creating does not fold the section
    onCreate(group ? group.id : undefined);
  };
  return (
    // A tree holds only tree items, their groups and presentational wrappers, or some readers see no tree.
    <section class="group-section" role="presentation">
      <div
        class="group-section-header"
        role="treeitem"
        aria-level={1}
        aria-expanded={open}
        data-nav-id={sectionItemId(key)}
        tabIndex={tabStop ? 0 : -1}
        onClick={() => onToggle(key)}
      >
        <Glyph name={open ? 'chevronDown' : 'chevronRight'} />
        <span class="group-dot" style={{ '--group-color': group ? group.color : NO_GROUP_COLOR }} />
        <span class="group-section-title" data-full={name}>
          {name}
        </span>
        <span class="board-count">{progress.count}</span>
        {progress.count > 0 && (
          <div class="progress" title={`${progress.done} / ${progress.count} terminée(s)`}>
            <div style={{ width: `${progress.percent}%` }} />
          </div>
        )}
        <span class="spacer" />
        <button
          type="button"
          class="icon-btn small"
          title="Créer une tâche dans ce groupe"
          aria-label="Créer une tâche dans ce groupe"
          onClick={create}
          data-nav-id={createItemId(key)}
          tabIndex={createTabStop ? 0 : -1}
          {...{ [OWN_TAB_STOP]: '' }}
        >
          <Icon.plus size={14} />
        </button>
      </div>
      {open && (
        <div class="group-rows" role="group">
          {children}
        </div>
      )}
    </section>
  );
}

interface RowsProps {
  empty: boolean;
  rows: GroupRow[];
  childrenOf: ReadonlyMap<string, Task[]>;
  expanded: ReadonlySet<string>;
  flat: boolean;
  byId: ReadonlyMap<string, Task>;
  selectedId: string | null;
  tabStop: string | null;
  onSelect: (taskId: string) => void;
  onExpand: (taskId: string) => void;
}

function SectionRows({
  empty,
  rows,
  childrenOf,
  expanded,
  flat,
  byId,
  selectedId,
  tabStop,
  onSelect,
  onExpand,
}: RowsProps) {
  if (empty)
    return (
      <div class="group-empty" role="presentation">
        Aucune tâche
      </div>
    );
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
            tabStop={task.id === tabStop}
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
  tabStop: boolean;
  onSelect: (taskId: string) => void;
  onExpand: (taskId: string) => void;
}

const GroupRowView = memo(function GroupRowView(props: RowProps) {
  const { task, depth, expandable, expanded, parentTitle, total, done, selected, tabStop, onSelect, onExpand } = props;
  const expand = (event: MouseEvent) => {
    event.stopPropagation(); // unfolding does not select the row
    onExpand(task.id);
  };
  return (
    <div
      class={selected ? 'group-row selected' : 'group-row'}
      role="treeitem"
      aria-level={depth + 2}
      aria-expanded={expandable ? expanded : undefined}
      aria-selected={selected}
      style={{ paddingLeft: `${12 + depth * 24}px` }}
      data-nav-id={task.id}
      tabIndex={tabStop ? 0 : -1}
      onClick={() => onSelect(task.id)}
    >
      {expandable ? (
        // For the pointer: the tree item itself says whether it is expanded, and → and ← unfold and fold it.
        <button type="button" class="tree-toggle" aria-hidden="true" tabIndex={-1} onClick={expand}>
          <Glyph name={expanded ? 'chevronDown' : 'chevronRight'} size={14} />
        </button>
      ) : (
        <span class="tree-spacer" />
      )}
      <TypeIcon sub={task.parentId !== null} />
      {parentTitle !== null && (
        <span class="parent-key" data-full={parentTitle}>
          {parentTitle} /
        </span>
      )}
      <span class={task.status === 'done' ? 'group-row-title done' : 'group-row-title'} data-full={task.title}>
        {task.title}
      </span>
      <RepeatMark task={task} />
      <SubtaskBadge total={total} done={done} />
      <span class="spacer" />
      <DateChip date={task.endDate} status={task.status} />
      <ImportancePicker task={task} />
      <StatusPicker task={task} />
      <OpenFolderButton task={task} />
    </div>
  );
});
