// The list view: a sortable, collapsible, windowed table of the tasks.
import { memo } from 'preact/compat';
import { useCallback, useMemo, useRef, useState } from 'preact/hooks';
import { reportError } from '../../core/feedback';
import { siblingReorder, useRowDrag } from '../../widgets/row-drag';
import { countPhrase } from '../../widgets/count-phrase';
import { ListRowView } from './list-row';
import { buildRows, MANUAL_SORT, nextSort, type Sort, type SortKey } from './list-sort';
import { useSearchAhead } from './search-ahead';
import { useWindow, type WindowAxis } from '../../hooks/use-window';
import { useItemControlsUntabbable } from '../../keyboard/item-controls';
import { partsWithPinned } from '../../keyboard/pinned-window';
import { useTreeKeys } from '../../keyboard/tree-keys';
import type { ViewInputs } from '../view-inputs';

export const REPARENT_REFUSED =
  'Pour changer une tâche de parent, utilisez le champ « Tâche parente » du panneau de droite.';

const columns: { label: string; key: SortKey | null; className?: string }[] = [
  { label: 'Type', key: null, className: 'col-type' },
  { label: 'Titre', key: 'title' },
  { label: 'Statut', key: 'status', className: 'col-status' },
  { label: 'Groupe', key: 'group', className: 'col-group' },
  { label: 'Importance', key: 'importance', className: 'col-imp' },
  { label: 'Début', key: 'startDate', className: 'col-date' },
  { label: 'Fin', key: 'endDate', className: 'col-date' },
];

// Every row has the same height, given to the table's styles from here, so long tables draw only the
// rows near the visible part of the view area; tables of up to 60 rows are drawn whole.
export const ROW_HEIGHT = 41;
const ABOVE_ROWS = 200; // about what the top bar, the content header and the table header take
export const rowAxis: WindowAxis = {
  size: ROW_HEIGHT,
  min: 60,
  overscan: 8,
  step: 8,
  // The window less the bars above the table, rather short than long: the measure before the first
  // paint adds what is missing, and rows drawn for nothing would cost as much.
  guess: () => innerHeight - ABOVE_ROWS,
  scroller: scrollParent,
  measure: (area, body) => ({
    hidden: area.getBoundingClientRect().top - body.getBoundingClientRect().top,
    seen: area.clientHeight,
  }),
};

// The view area of the root scrolls the table; outside it (in tests), the nearest scrolling ancestor.
function scrollParent(element: HTMLElement): HTMLElement {
  const viewArea = element.closest<HTMLElement>('.content-view');
  if (viewArea) return viewArea;
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === 'auto' || overflowY === 'scroll') return node;
  }
  return document.documentElement;
}

function activateOnKey(event: KeyboardEvent, run: () => void) {
  if (event.key !== 'Enter' && event.key !== ' ') return;
  event.preventDefault();
  run();
}

const rowId = (row: { task: { id: string } }) => row.task.id;

function dropRow(draggedId: string, targetId: string, after: boolean) {
  if (!siblingReorder(draggedId, targetId, after)) reportError(REPARENT_REFUSED);
}

// The visible tasks as a sortable, collapsible table; rows reorder by dragging in manual order.
export const ListView = memo(function ListView({
  tasks,
  childrenOf,
  flat,
  searched,
  byId,
  groups,
  selectedId,
  onSelect,
}: ViewInputs) {
  const [sort, setSort] = useState<Sort>(MANUAL_SORT);
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(() => new Set());
  const { dnd, dropClass } = useRowDrag(dropRow);
  const manual = sort.key === 'manual' && !flat;

  const rows = useMemo(
    () => buildRows(tasks, childrenOf, expanded, flat, sort, groups, searched),
    [tasks, childrenOf, expanded, flat, sort, groups, searched],
  );
  useSearchAhead(flat ? null : searched, sort, groups);
  const onToggle = useCallback((taskId: string) => {
    setExpanded((current) => {
      const next = new Set(current);
      if (!next.delete(taskId)) next.add(taskId);
      return next;
    });
  }, []);
  const body = useRef<HTMLTableSectionElement>(null);
  const rowWindow = useWindow(rowAxis, body, rows.length);
  const wrap = useRef<HTMLDivElement>(null);
  const keys = useTreeKeys(wrap, {
    rows,
    idOf: rowId,
    expandable: (id) => !flat && (childrenOf.get(id)?.length ?? 0) > 0,
    expanded: (id) => expanded.has(id),
    onToggle,
    onOpen: onSelect,
    preferred: selectedId,
    onMove: manual ? dropRow : undefined, // rows move only where they can be dragged
  });
  useItemControlsUntabbable(wrap);

  const drawRow = ({ task, depth }: (typeof rows)[number]) => {
    const children = childrenOf.get(task.id);
    const parent = flat && task.parentId !== null ? byId.get(task.parentId) : undefined;
    return (
      <ListRowView
        key={task.id}
        task={task}
        depth={depth}
        flat={flat}
        manual={manual}
        selected={task.id === selectedId}
        tabStop={task.id === keys.tabStop}
        expandable={!flat && (children?.length ?? 0) > 0}
        expanded={expanded.has(task.id)}
        dropClass={dropClass(task.id)}
        childCount={children?.length ?? 0}
        doneCount={children ? children.filter((c) => c.status === 'done').length : 0}
        parentTitle={parent ? parent.title : null}
        group={task.groupId === null ? undefined : groups.get(task.groupId)}
        dnd={dnd}
        onSelect={onSelect}
        onToggle={onToggle}
      />
    );
  };
  const parts = partsWithPinned(rowWindow.start, rowWindow.end, rows.length, keys.tabStopIndex);

  return (
    <div class="list-wrap" ref={wrap} {...keys.containerProps}>
      <table class="issue-table" role="treegrid" aria-label="Tâches" style={{ '--row-height': `${ROW_HEIGHT}px` }}>
        <thead>
          <tr>
            {columns.map((column) => (
              <th
                key={column.label}
                class={[column.className, column.key && 'sortable'].filter(Boolean).join(' ') || undefined}
                onClick={column.key ? () => setSort((s) => nextSort(s, column.key!)) : undefined}
                // Sortable headers are reached with Tab and sorted with Enter or Space, as by a click.
                tabIndex={column.key ? 0 : undefined}
                onKeyDown={
                  column.key ? (e) => activateOnKey(e, () => setSort((s) => nextSort(s, column.key!))) : undefined
                }
                aria-sort={
                  column.key !== null && column.key === sort.key
                    ? sort.dir === 1
                      ? 'ascending'
                      : 'descending'
                    : undefined
                }
              >
                {column.label}
                {column.key !== null && column.key === sort.key && (
                  <span class="sort-arrow">{sort.dir === 1 ? '↑' : '↓'}</span>
                )}
              </th>
            ))}
          </tr>
        </thead>
        <tbody ref={body}>
          {/* One flat list of keyed rows: a row going in or out of the window keeps its element (and focus). */}
          {parts.flatMap((part) =>
            'gap' in part
              ? [<SpacerRow key={part.key} height={part.gap * ROW_HEIGHT} />]
              : rows.slice(part.from, part.to).map(drawRow),
          )}
        </tbody>
      </table>
      <div class="list-footer">
        <span>
          {countPhrase(tasks.length, 'tâche')}
          {manual && ' · Ordre manuel : glissez les lignes pour réorganiser'}
        </span>
        {sort.key !== 'manual' && (
          <button type="button" class="link-btn footer-link" onClick={() => setSort(MANUAL_SORT)}>
            Revenir à l'ordre manuel
          </button>
        )}
      </div>
    </div>
  );
});

// Stands for the rows above or below the drawn window, so the scroll range stays true.
function SpacerRow({ height }: { height: number }) {
  return (
    <tr class="row-spacer" aria-hidden="true">
      <td colSpan={columns.length} style={{ height: `${height}px` }} />
    </tr>
  );
}
