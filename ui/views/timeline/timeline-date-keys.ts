// Alt+Maj+←/→ moves the focused task's dates by a day, Alt+Maj+Ctrl+←/→ its end alone.
import { actions } from '../../core/actions';
import { addDays } from '../../core/dates';
import type { Task } from '../../core/document/document';
import { reportError } from '../../core/feedback';
import { getDocument } from '../../core/changes/store';
import { DATE_ORDER_ERROR, datesInConflict } from '../../widgets/task-texts';

export interface DateMove {
  days: 1 | -1;
  endOnly: boolean;
}

export function dateMoveFor(event: KeyboardEvent): DateMove | null {
  if (!event.altKey || !event.shiftKey || event.metaKey) return null;
  if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return null;
  return { days: event.key === 'ArrowLeft' ? -1 : 1, endOnly: event.ctrlKey };
}

export type MovedDates = Pick<Task, 'startDate' | 'endDate'>;

// The dates after the move; null for an undated task, which has nothing to move. Moving the end alone of
// a one-day bar gives it an end of its own; an end before the start is refused, as in the details panel.
export function movedDates(task: Task, { days, endOnly }: DateMove): MovedDates | 'conflict' | null {
  const { startDate, endDate } = task;
  if (startDate === null && endDate === null) return null;
  if (!endOnly) {
    return { startDate: startDate && addDays(startDate, days), endDate: endDate && addDays(endDate, days) };
  }
  const end = addDays(endDate ?? startDate!, days);
  return datesInConflict(startDate, end) ? 'conflict' : { startDate, endDate: end };
}

// One change of the store, so one undo step, with the panel's message when the end would pass the start.
export function moveTaskDates(taskId: string, move: DateMove) {
  const task = getDocument().tasks.find((t) => t.id === taskId);
  const next = task ? movedDates(task, move) : null;
  if (next === 'conflict') reportError(DATE_ORDER_ERROR);
  else if (next) actions.updateTask(taskId, next);
}
