// The board: one column per status, cards that change status and place when dropped.
import { memo } from 'preact/compat';
import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { actions } from '../../core/actions';
import { statuses } from '../../core/document/constants';
import type { Group, Task, TaskStatus } from '../../core/document/document';
import { getDocument } from '../../core/changes/store';
import { completesRepeat } from '../../core/changes/task-actions';
import { type RowDragProps, useRowDrag } from '../../widgets/row-drag';
import { subtaskCounts } from '../../core/derived/subtask-counts';
import { BoardCard, CardLinksContext } from './board-card';
import { boardColumns, planCardDrop } from './board-columns';
import { useReveal } from '../../hooks/use-reveal-more';
import { useItemControlsUntabbable } from '../../keyboard/item-controls';
import { useFoundIds } from '../../keyboard/item-ids';
import { boardTarget, plainKey } from '../../keyboard/nav-keys';
import { useRovingFocus } from '../../keyboard/roving-focus';
import type { ViewInputs } from '../view-inputs';
import { Icon } from '../../widgets';

const CARDS_STEP = 8; // cards drawn at a time in a column

export const BoardView = memo(function BoardView({
  tasks,
  childrenOf,
  byId,
  groups,
  selectedId,
  onSelect,
  onCreate,
}: ViewInputs) {
  const columns = useMemo(() => boardColumns(tasks), [tasks]);
  const [overColumn, setOverColumn] = useState<TaskStatus | null>(null);
  const drag = useRowDrag(dropOnCard);
  const links = useMemo(() => ({ childrenOf, selectedId, onSelect }), [childrenOf, selectedId, onSelect]);
  const create = useCallback(() => onCreate(), [onCreate]);
  const board = useRef<HTMLDivElement>(null);
  // The cards whose sub-task links are unfolded; a board drawn anew starts with every card folded.
  const [unfolded, setUnfolded] = useState<ReadonlySet<string>>(() => new Set());
  const onUnfold = useCallback((taskId: string) => setUnfolded((current) => flipped(current, taskId)), []);
  const keys = useBoardKeys(board, columns, selectedId, onSelect, (taskId, open) => {
    if (unfolded.has(taskId) !== open && (childrenOf.get(taskId)?.length ?? 0) > 0) onUnfold(taskId);
  });
  useItemControlsUntabbable(board);
  const tabStopStatus = keys.tabStop === null ? null : byId.get(keys.tabStop)?.status; // a card's column is its status
  useSelectedColumnInView(board, selectedId);

  // Every drop ends the column highlight, also one on a card, which stops the event before the column sees it.
  const clearMark = () => setOverColumn(null);
  return (
    <CardLinksContext.Provider value={links}>
      <div class="board" ref={board} onDropCapture={clearMark} onDragEndCapture={clearMark} {...keys.containerProps}>
        {statuses.map(({ id: status, label }) => (
          <BoardColumn
            key={status}
            status={status}
            label={label}
            cards={columns[status]}
            over={overColumn === status}
            onOver={setOverColumn}
            byId={byId}
            groups={groups}
            childrenOf={childrenOf}
            selectedId={selectedId}
            tabStop={tabStopStatus === status ? keys.tabStop : null}
            unfolded={unfolded}
            onUnfold={onUnfold}
            dnd={drag.dnd}
            dropClass={drag.dropClass}
            onSelect={onSelect}
            onCreate={status === 'todo' ? create : undefined}
          />
        ))}
      </div>
    </CardLinksContext.Provider>
  );
});

interface ColumnProps {
  status: TaskStatus;
  label: string;
  cards: Task[];
  over: boolean;
  onOver: (status: TaskStatus | null) => void;
  byId: ReadonlyMap<string, Task>;
  groups: Map<string, Group>;
  childrenOf: ReadonlyMap<string, Task[]>;
  selectedId: string | null;
  tabStop: string | null; // the board's tab stop, when it is a card of this column
  unfolded: ReadonlySet<string>;
  onUnfold: (taskId: string) => void;
  dnd: (id: string) => RowDragProps;
  dropClass: (id: string) => string;
  onSelect: (taskId: string) => void;
  onCreate?: () => void;
}

const BoardColumn = memo(function BoardColumn(props: ColumnProps) {
  const {
    status,
    label,
    cards,
    over,
    onOver,
    byId,
    groups,
    childrenOf,
    selectedId,
    tabStop,
    unfolded,
    onUnfold,
    dnd,
    dropClass,
    onSelect,
    onCreate,
  } = props;
  // The tab stop is always drawn, however far down its column it is.
  const reveal = useReveal(
    cards.length,
    CARDS_STEP,
    columnScroller,
    tabStop === null ? 0 : cards.findIndex((t) => t.id === tabStop) + 1,
  );
  const onDragOver = (event: DragEvent) => {
    if (!event.dataTransfer?.types.includes('text/plain')) return;
    event.preventDefault();
    if (!over) onOver(status);
  };
  const onDragLeave = (event: DragEvent) => {
    const into = event.relatedTarget as Node | null;
    if (over && !(into && (event.currentTarget as Node).contains(into))) onOver(null);
  };
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    onOver(null);
    dropOnColumn(event.dataTransfer?.getData('text/plain') ?? '', status);
  };
  return (
    <div
      class={over ? 'board-column drag-over' : 'board-column'}
      onDragOver={onDragOver}
      onDragLeave={onDragLeave}
      onDrop={onDrop}
    >
      <div class="board-column-header">
        {label} <span class="board-count">{cards.length}</span>
      </div>
      <div class="board-cards">
        {/* A list named by its column; its role is said outright, as a list without markers may lose it. */}
        <ul class="board-card-list" role="list" aria-label={label}>
          {cards.slice(0, reveal.limit).map((task) => (
            <BoardCard
              key={task.id}
              task={task}
              parentTitle={parentTitle(task, byId)}
              group={(task.groupId !== null && groups.get(task.groupId)) || null}
              subtasks={subtaskCounts(childrenOf, task.id)}
              selected={task.id === selectedId}
              tabStop={task.id === tabStop}
              unfolded={unfolded.has(task.id)}
              onUnfold={onUnfold}
              dnd={dnd}
              dropClass={dropClass(task.id)}
              onSelect={onSelect}
            />
          ))}
        </ul>
        {reveal.marker && <div ref={reveal.marker} />}
        {onCreate && (
          <button type="button" class="btn board-create" onClick={onCreate}>
            <Icon.plus /> Créer
          </button>
        )}
      </div>
    </div>
  );
});

// The column of a newly selected card comes into the part of the view that the details panel leaves.
function useSelectedColumnInView(board: { current: HTMLElement | null }, selectedId: string | null) {
  useLayoutEffect(() => {
    const card = selectedId === null ? null : board.current?.querySelector('.card.selected');
    card?.closest('.board-column')?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }, [board, selectedId]);
}

const columnScroller = (marker: HTMLElement) => marker.parentElement; // the column's card stack

function parentTitle(task: Task, byId: ReadonlyMap<string, Task>): string | null {
  const parent = task.parentId !== null ? byId.get(task.parentId) : undefined;
  return parent ? parent.title : null;
}

function flipped(set: ReadonlySet<string>, key: string): ReadonlySet<string> {
  const next = new Set(set);
  if (!next.delete(key)) next.add(key);
  return next;
}

// Roving focus over the cards: arrows within and across columns, Enter opens, Alt+←/→ moves to the next
// column, Maj+→/← unfold and fold the card's sub-task links.
function useBoardKeys(
  board: { current: HTMLElement | null },
  columns: Record<TaskStatus, Task[]>,
  selectedId: string | null,
  onSelect: (id: string) => void,
  onUnfold: (id: string, open: boolean) => void,
) {
  const cards = statuses.map(({ id }) => columns[id]);
  // The cards' ids are read one at a time: a drawing does not copy them all; a key press lists them.
  const ids = useFoundIds(
    cards.reduce((count, column) => count + column.length, 0),
    (index) => cardAt(cards, index).id,
  );
  return useRovingFocus(board, {
    ids,
    preferred: selectedId,
    onKey: (event, id) => {
      if (
        event.altKey &&
        !event.ctrlKey &&
        !event.metaKey &&
        (event.key === 'ArrowLeft' || event.key === 'ArrowRight')
      ) {
        const column =
          cards.findIndex((tasks) => tasks.some((task) => task.id === id)) + (event.key === 'ArrowLeft' ? -1 : 1);
        if (column >= 0 && column < statuses.length) dropOnColumn(id, statuses[column].id);
        return true;
      }
      const arrow = event.key === 'ArrowLeft' || event.key === 'ArrowRight';
      if (arrow && event.shiftKey && !event.altKey && !event.ctrlKey && !event.metaKey) {
        onUnfold(id, event.key === 'ArrowRight');
        return true;
      }
      if (!plainKey(event)) return null;
      if (event.key === 'Enter') {
        onSelect(id);
        return true;
      }
      const columnIds = cards.map((column) => column.map((task) => task.id));
      return boardTarget(columnIds, id, event.key);
    },
  });
}

// The card at `index` of the board read column after column.
function cardAt(columns: readonly (readonly Task[])[], index: number): Task {
  let column = 0;
  while (index >= columns[column].length) index -= columns[column++].length;
  return columns[column][index];
}

// A drop on a column's free space sets that status, also when the task already has it (one undo step).
function dropOnColumn(taskId: string, status: TaskStatus) {
  if (!taskId || !getDocument().tasks.some((t) => t.id === taskId)) return;
  actions.setStatus(taskId, status);
}

// A drop on a card takes the card's status and, between siblings, the place before or after it.
// Finishing a repeating task comes last, so that its toast's "Annuler", like one Ctrl+Z, takes back
// the finish and the next occurrence it made.
function dropOnCard(draggedId: string, targetId: string, after: boolean) {
  const { tasks } = getDocument();
  const plan = planCardDrop(tasks, draggedId, targetId, after);
  const dragged = tasks.find((t) => t.id === draggedId);
  const finishesLast =
    plan.status !== null && dragged !== undefined && completesRepeat(dragged, { ...dragged, status: plan.status });
  if (plan.status && !finishesLast) actions.setStatus(draggedId, plan.status);
  if (plan.order) actions.reorder(plan.order);
  if (plan.status && finishesLast) actions.setStatus(draggedId, plan.status);
}
