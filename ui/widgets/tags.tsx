// Group tags, date chips, sub-task badges and repeat marks.
import type { Group, Task, TaskStatus } from '../core/document/document';
import { formatDay, todayDate } from '../core/dates';
import { repeatOf, repeatTooltip } from '../core/document/repeat';
import { groupTextColors } from './group-contrast';
import { Glyph } from './glyphs';

// A fresh element each time: a shared one would keep the tree of the place it was last drawn in.
const none = () => <span class="muted">—</span>;

// The group's name tinted with its colour, or a muted dash without a group.
export function GroupTag({ group }: { group: Group | null | undefined }) {
  if (!group) return none();
  const text = groupTextColors(group.color);
  const style = { '--group-color': group.color, '--group-text-light': text?.light, '--group-text-dark': text?.dark };
  return (
    <span class="group-tag" style={style} data-full={group.name}>
      {group.name}
    </span>
  );
}

// A date is overdue while the task is not finished and the day is before today (text comparison).
export function isOverdue(date: string | null | undefined, status: TaskStatus, today = todayDate()): boolean {
  return !!date && status !== 'done' && date < today;
}

export function DateChip({ date, status }: { date: string | null | undefined; status: TaskStatus }) {
  if (!date) return none();
  return <span class={isOverdue(date, status) ? 'date overdue' : 'date'}>{formatDay(date)}</span>;
}

// "done/total" of the direct sub-tasks; nothing without sub-tasks.
export function SubtaskBadge({ done, total }: { done: number; total: number }) {
  if (total === 0) return null;
  return (
    <span
      class={done === total ? 'subtask-badge complete' : 'subtask-badge'}
      title={`${done} sous-tâche(s) terminée(s) sur ${total}`}
    >
      <Glyph name="subtaskGlyph" size={12} />
      {`${done}/${total}`}
    </span>
  );
}

// The mark of a repeating task, its rule as its name and tooltip; nothing for a task that does not repeat.
// A CSS-drawn glyph like the row icons, so a row pays one empty element for it.
export function RepeatMark({ task, size = 14 }: { task: Pick<Task, 'repeat'>; size?: number }) {
  const rule = repeatOf(task);
  if (rule === null) return null;
  const text = repeatTooltip(rule);
  const style = size === 16 ? undefined : `width:${size}px;height:${size}px`;
  return <span class="glyph glyph-repeat repeat-mark" style={style} role="img" aria-label={text} title={text} />;
}
