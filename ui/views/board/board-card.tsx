// One task card of the board: parent line, title, group and end date, footer controls, sub-task links.
import { createContext } from 'preact';
import { memo } from 'preact/compat';
import { useContext } from 'preact/hooks';
import type { Group, Task } from '../../core/document/document';
import type { RowDragProps } from '../../widgets/row-drag';
import { SubtaskLinks, SubtaskToggle } from '../../widgets/subtask-links';
import {
  DateChip,
  GroupTag,
  ImportancePicker,
  OpenFolderButton,
  RepeatMark,
  StatusPicker,
  TypeIcon,
} from '../../widgets';

// What the links tree of an unfolded card reads. Handed down through a context so that a change of the children
// map or of the selection redraws only the unfolded trees, not every card.
export interface CardLinks {
  childrenOf: ReadonlyMap<string, Task[]>;
  selectedId: string | null;
  onSelect: (taskId: string) => void;
}
export const CardLinksContext = createContext<CardLinks>({
  childrenOf: new Map(),
  selectedId: null,
  onSelect: () => {},
});

export interface BoardCardProps {
  task: Task;
  parentTitle: string | null;
  group: Group | null;
  subtasks: { total: number; done: number };
  selected: boolean;
  tabStop: boolean; // the one card of the board in the Tab order
  unfolded: boolean; // its sub-task links are shown
  onUnfold: (taskId: string) => void; // flips `unfolded`; stable for the life of the board
  dnd: (id: string) => RowDragProps; // stable for the life of the board
  dropClass: string;
  onSelect: (taskId: string) => void;
}

function sameCard(prev: BoardCardProps, next: BoardCardProps): boolean {
  return (
    prev.task === next.task &&
    prev.parentTitle === next.parentTitle &&
    prev.group === next.group &&
    prev.subtasks.total === next.subtasks.total &&
    prev.subtasks.done === next.subtasks.done &&
    prev.selected === next.selected &&
    prev.tabStop === next.tabStop &&
    prev.unfolded === next.unfolded &&
    prev.dropClass === next.dropClass &&
    prev.dnd === next.dnd &&
    prev.onSelect === next.onSelect
  );
}

// Cards redraw only when what they show changed; the counts are compared by value.
export const BoardCard = memo(function BoardCard({
  task,
  parentTitle,
  group,
  subtasks,
  selected,
  tabStop,
  unfolded,
  onUnfold,
  dnd,
  dropClass,
  onSelect,
}: BoardCardProps) {
  const done = task.status === 'done';
  return (
    <li
      class={`card${selected ? ' selected' : ''}${dropClass}`}
      aria-label={task.title}
      data-nav-id={task.id}
      tabIndex={tabStop ? 0 : -1}
      {...dnd(task.id)}
      onClick={() => onSelect(task.id)}
    >
      {parentTitle !== null && (
        <div class="card-parent" data-full={parentTitle}>
          {parentTitle} /
        </div>
      )}
      <div class={done ? 'card-title done' : 'card-title'}>{task.title}</div>
      {(group || task.endDate) && (
        <div class="card-tags">
          {group && <GroupTag group={group} />}
          <span class="spacer" />
          {task.endDate && <DateChip date={task.endDate} status={task.status} />}
        </div>
      )}
      <div class="card-footer">
        <TypeIcon sub={task.parentId !== null} />
        <RepeatMark task={task} />
        <SubtaskToggle open={unfolded} onToggle={() => onUnfold(task.id)} done={subtasks.done} total={subtasks.total} />
        <span class="spacer" />
        <ImportancePicker task={task} />
        <StatusPicker task={task} />
        <OpenFolderButton task={task} />
      </div>
      {unfolded && <CardSubtaskLinks taskId={task.id} />}
    </li>
  );
}, sameCard);

function CardSubtaskLinks({ taskId }: { taskId: string }) {
  const { childrenOf, selectedId, onSelect } = useContext(CardLinksContext);
  return <SubtaskLinks parentId={taskId} childrenOf={childrenOf} selectedId={selectedId} onSelect={onSelect} />;
}
