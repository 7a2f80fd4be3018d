// The "Aujourd'hui" page: the tasks to finish by today, late ones first, drawn as the list's rows.
import { memo } from 'preact/compat';
import { useMemo, useRef } from 'preact/hooks';
import type { Group, Task } from '../../core/document/document';
import { dueSections, dueTasks, type DueSections } from '../../core/derived/due-tasks';
import { useDay } from '../../hooks/use-day';
import { useSelect } from '../../hooks/use-store';
import { useWindow } from '../../hooks/use-window';
import { useFocusInPlace } from '../../keyboard/focus-in-place';
import { useItemControlsUntabbable } from '../../keyboard/item-controls';
import { partsWithPinned } from '../../keyboard/pinned-window';
import { rowIds, useTreeKeys } from '../../keyboard/tree-keys';
import { ListRowView } from '../list/list-row';
import { ROW_HEIGHT, rowAxis } from '../list/list-view';
import { EmptyState } from '../../widgets';
import { countPhrase } from '../../widgets/count-phrase';

export const TODAY_TITLE = "Aujourd'hui";
export const NOTHING_DUE = "Rien à terminer aujourd'hui.";

const headers: { label: string; className?: string }[] = [
  { label: 'Type', className: 'col-type' },
  { label: 'Titre' },
  { label: 'Statut', className: 'col-status' },
  { label: 'Groupe', className: 'col-group' },
  { label: 'Importance', className: 'col-imp' },
  { label: 'Début', className: 'col-date' },
  { label: 'Fin', className: 'col-date' },
];

type HeadingRow = { heading: string; count: number; key: string };
type TaskRow = { task: Task; depth: 0; late: boolean };
type Row = HeadingRow | TaskRow;

const isTaskRow = (row: Row): row is TaskRow => 'task' in row;
const rowId = (row: TaskRow) => row.task.id;
const nothing = () => {};
// Rows are never dragged here: they are tasks of different parents, with no order among them to change.
const noDrag = () => ({});

// Each section under its heading row; a section with nothing in it is left out.
function rowsOf({ overdue, today }: DueSections): Row[] {
  const rows: Row[] = [];
  const add = (heading: string, key: string, tasks: Task[], late: boolean) => {
    if (tasks.length === 0) return;
    rows.push({ heading, count: tasks.length, key });
    for (const task of tasks) rows.push({ task, depth: 0, late });
  };
  add('En retard', 'heading-overdue', overdue, true);
  add(TODAY_TITLE, 'heading-today', today, false);
  return rows;
}

export interface TodayPageProps {
  childrenOf: ReadonlyMap<string, Task[]>; // for the sub-task badges
  byId: ReadonlyMap<string, Task>; // to name a sub-task's parent
  groups: Map<string, Group>;
  selectedId: string | null;
  onSelect: (taskId: string) => void;
}

export const TodayPage = memo(function TodayPage(props: TodayPageProps) {
  const tasks = useSelect((d) => d.tasks);
  const day = useDay();
  const sections = dueSections(dueTasks(tasks, day));
  const empty = sections.overdue.length === 0 && sections.today.length === 0;
  return (
    <main class="content">
      <div class="content-header">
        <div class="breadcrumbs">Projets / Mes tâches</div>
        <h1>{TODAY_TITLE}</h1>
      </div>
      <div class="content-view">
        {empty ? <EmptyState title={NOTHING_DUE} /> : <TodayTable {...props} sections={sections} />}
      </div>
    </main>
  );
});

function TodayTable({
  sections,
  childrenOf,
  byId,
  groups,
  selectedId,
  onSelect,
}: TodayPageProps & { sections: DueSections }) {
  const rows = useMemo(() => rowsOf(sections), [sections]);
  const taskRows = useMemo(() => rows.filter(isTaskRow), [rows]);
  const body = useRef<HTMLTableSectionElement>(null);
  const rowWindow = useWindow(rowAxis, body, rows.length);
  const wrap = useRef<HTMLDivElement>(null);
  const keys = useTreeKeys(wrap, {
    rows: taskRows,
    idOf: rowId,
    expandable: () => false,
    expanded: () => false,
    onToggle: nothing,
    onOpen: onSelect,
    preferred: selectedId,
  });
  useItemControlsUntabbable(wrap);
  useFocusInPlace(wrap, rowIds(taskRows, rowId));
  const tabStopRow =
    keys.tabStop === null ? -1 : rows.findIndex((row) => isTaskRow(row) && row.task.id === keys.tabStop);

  const drawRow = (row: Row) => {
    if (!isTaskRow(row)) {
      return (
        <tr key={row.key} class="today-section">
          <td colSpan={headers.length}>
            <h2 class="today-section-title">
              {row.heading} <span class="today-section-count">{row.count}</span>
            </h2>
          </td>
        </tr>
      );
    }
    const { task, late } = row;
    const children = childrenOf.get(task.id);
    const parent = task.parentId === null ? undefined : byId.get(task.parentId);
    return (
      <ListRowView
        // A row that turns late at midnight is drawn again, its date chip with it.
        key={late ? `late-${task.id}` : task.id}
        task={task}
        depth={0}
        flat
        manual={false}
        selected={task.id === selectedId}
        tabStop={task.id === keys.tabStop}
        expandable={false}
        expanded={false}
        dropClass=""
        childCount={children?.length ?? 0}
        doneCount={children ? children.filter((c) => c.status === 'done').length : 0}
        parentTitle={parent ? parent.title : null}
        group={task.groupId === null ? undefined : groups.get(task.groupId)}
        dnd={noDrag}
        onSelect={onSelect}
        onToggle={nothing}
      />
    );
  };
  const parts = partsWithPinned(rowWindow.start, rowWindow.end, rows.length, tabStopRow);

  return (
    <div class="list-wrap today-list" ref={wrap} {...keys.containerProps}>
      <table class="issue-table" role="treegrid" aria-label={TODAY_TITLE} style={{ '--row-height': `${ROW_HEIGHT}px` }}>
        <thead>
          <tr>
            {headers.map((header) => (
              <th key={header.label} class={header.className}>
                {header.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody ref={body}>
          {parts.flatMap((part) =>
            'gap' in part
              ? [
                  <tr key={part.key} class="row-spacer" aria-hidden="true">
                    <td colSpan={headers.length} style={{ height: `${part.gap * ROW_HEIGHT}px` }} />
                  </tr>,
                ]
              : rows.slice(part.from, part.to).map(drawRow),
          )}
        </tbody>
      </table>
      <div class="list-footer">
        <span>{countPhrase(taskRows.length, 'tâche')}</span>
      </div>
    </div>
  );
}
