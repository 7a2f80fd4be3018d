// One row of the list view.
import { memo } from 'preact/compat';
import { formatDay } from '../../core/dates';
import type { Group, Task } from '../../core/document/document';
import type { RowDragController } from '../../widgets/row-drag';
import {
  DateChip,
  Glyph,
  GroupTag,
  ImportancePicker,
  OpenFolderButton,
  RepeatMark,
  StatusPicker,
  SubtaskBadge,
  TypeIcon,
} from '../../widgets';

export interface ListRowProps {
  task: Task;
  depth: number;
  flat: boolean;
  manual: boolean;
  selected: boolean;
  tabStop: boolean; // the one row of the list in the Tab order
  expandable: boolean; // has sub-tasks it can show
  expanded: boolean;
  dropClass: string;
  childCount: number;
  doneCount: number;
  parentTitle: string | null; // in flat mode, for a sub-task
  group: Group | undefined;
  dnd: RowDragController['dnd'];
  onSelect: (taskId: string) => void;
  onToggle: (taskId: string) => void;
}

// One task of the list. Memoised on plain values, so a change elsewhere does not redraw it.
export const ListRowView = memo(function ListRowView(props: ListRowProps) {
  const { task, depth, flat, manual, expanded, childCount } = props;
  const done = task.status === 'done';
  const rowClass = (props.selected ? 'selected' : '') + props.dropClass;
  return (
    <tr
      class={rowClass || undefined}
      aria-label={task.title}
      aria-level={depth + 1}
      aria-expanded={props.expandable ? expanded : undefined}
      aria-selected={props.selected}
      data-task-id={task.id}
      data-nav-id={task.id}
      tabIndex={props.tabStop ? 0 : -1}
      onClick={() => props.onSelect(task.id)}
      {...props.dnd(task.id, manual)}
    >
      <td class="col-type">
        <div class="type-cell">
          {manual && (
            <span class="grip" title="Glisser pour réordonner">
              <Glyph name="grip" size={14} />
            </span>
          )}
          <TypeIcon sub={task.parentId !== null} />
        </div>
      </td>
      <td class="title-cell">
        <div class="tree-cell" style={{ paddingLeft: `${depth * 24}px` }}>
          {!flat &&
            (childCount > 0 ? (
              <button
                type="button"
                class="tree-toggle"
                title={expanded ? 'Replier les sous-tâches' : 'Déplier les sous-tâches'}
                onClick={(e) => {
                  e.stopPropagation();
                  props.onToggle(task.id);
                }}
              >
                <Glyph name={expanded ? 'chevronDown' : 'chevronRight'} />
              </button>
            ) : (
              <span class="tree-spacer" />
            ))}
          {props.parentTitle !== null && (
            <span class="parent-key" data-full={props.parentTitle}>{`${props.parentTitle} /`}</span>
          )}
          <span class={done ? 'cell-title done' : 'cell-title'} data-full={task.title}>
            {task.title}
          </span>
          <RepeatMark task={task} />
          <SubtaskBadge done={props.doneCount} total={childCount} />
          <span class="spacer" />
          <OpenFolderButton task={task} />
        </div>
      </td>
      <td class="col-status">
        <StatusPicker task={task} />
      </td>
      <td class="col-group">
        <GroupTag group={props.group} />
      </td>
      <td class="col-imp">
        <ImportancePicker task={task} />
      </td>
      <td class="col-date">
        {task.startDate ? <span class="date">{formatDay(task.startDate)}</span> : <span class="muted">—</span>}
      </td>
      <td class="col-date">
        <DateChip date={task.endDate} status={task.status} />
      </td>
    </tr>
  );
});
