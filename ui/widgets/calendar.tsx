// The calendar of a date field: a month of days to choose from. Moving between months and years only
// changes what is shown; the field's value changes only when a day is chosen.
//
// Keys in the days: arrows move a day or a week, Home/End go to the start or end of the week,
// Page↑/Page↓ to the previous or next month (with Shift, year), Enter or Space choose, Escape closes.
//
// Once opened it stays built and is only hidden when closed (kept-popup.ts); hidden, it is inert (no
// focus, out of the accessibility tree) and has no dialog role.
import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { todayDate } from '../core/dates';
import { addDays, addMonths } from '../core/dates';
import { longDay, monthTitle, monthWeeks, weekdayOf } from './date-text';
import { stillWhileClosed, useFocusLeftWhenClosed } from './kept-popup';
import { keepKeys, useOutsideClose, usePlacement } from './popup-placement';

const WEEKDAYS = [
  ['lu', 'lundi'],
  ['ma', 'mardi'],
  ['me', 'mercredi'],
  ['je', 'jeudi'],
  ['ve', 'vendredi'],
  ['sa', 'samedi'],
  ['di', 'dimanche'],
];

export interface CalendarProps {
  open: boolean;
  label: string; // the field's name, for the dialog's
  value: string | null;
  near: string | null; // where to open without a value
  anchor: RefObject<HTMLElement>;
  onPick: (day: string) => void;
  onClose: (refocus: boolean) => void;
}

// Where a key moves the focused day, or null when the key is not the calendar's.
export function movedDay(day: string, event: Pick<KeyboardEvent, 'key' | 'shiftKey'>): string | null {
  switch (event.key) {
    case 'ArrowLeft':
      return addDays(day, -1);
    case 'ArrowRight':
      return addDays(day, 1);
    case 'ArrowUp':
      return addDays(day, -7);
    case 'ArrowDown':
      return addDays(day, 7);
    case 'Home':
      return addDays(day, -weekdayOf(day));
    case 'End':
      return addDays(day, 6 - weekdayOf(day));
    case 'PageUp':
      return addMonths(day, event.shiftKey ? -12 : -1);
    case 'PageDown':
      return addMonths(day, event.shiftKey ? 12 : 1);
    default:
      return null;
  }
}

export const Calendar = stillWhileClosed(function Calendar({
  open,
  label,
  value,
  near,
  anchor,
  onPick,
  onClose,
}: CalendarProps) {
  // The day browsed to; null until the user moves, so that each opening starts on the field's day.
  const [browsed, setFocused] = useState<string | null>(null);
  const focused = browsed ?? value ?? near ?? todayDate();
  const [focusGrid, setFocusGrid] = useState(true);
  const box = useRef<HTMLDivElement>(null);
  const titleId = `${useRef(Math.random().toString(36).slice(2)).current}-month`;
  usePlacement(box, anchor, () => onClose(false), open);
  useOutsideClose(box, anchor, () => onClose(false), open);
  useFocusLeftWhenClosed(box, open);
  // Each opening starts afresh, as a calendar just built would: the state is dropped once it is hidden.
  useEffect(() => {
    if (open) return;
    setFocused(null);
    setFocusGrid(true);
  }, [open]);
  useLayoutEffect(() => {
    if (open && focusGrid) box.current?.querySelector<HTMLElement>('[data-focused="true"]')?.focus();
  }, [open, focused, focusGrid]);

  const today = todayDate();
  const onGridKey = (event: KeyboardEvent) => {
    const next = movedDay(focused, event);
    if (next === null) return;
    event.preventDefault();
    event.stopPropagation();
    setFocusGrid(true);
    setFocused(next);
  };
  const onKey = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onClose(true);
    }
    keepKeys(event); // no shortcut of the window while choosing a day
  };
  const browse = (months: number) => {
    setFocusGrid(false);
    setFocused(addMonths(focused, months));
  };
  const onFocusOut = (event: FocusEvent) => {
    const next = event.relatedTarget;
    if (next instanceof Node && !box.current?.contains(next) && !anchor.current?.contains(next)) onClose(false);
  };

  return (
    <div
      ref={box}
      class={open ? 'calendar' : 'calendar closed'}
      role={open ? 'dialog' : undefined}
      aria-label={open ? `Calendrier : ${label}` : undefined}
      inert={!open}
      onKeyDown={onKey}
      onFocusOut={onFocusOut}
    >
      <div class="calendar-head">
        {BROWSE_BACK.map((step) => (
          <BrowseButton key={step.months} step={step} onBrowse={browse} />
        ))}
        <span id={titleId} class="calendar-title" aria-live="polite">
          {monthTitle(focused)}
        </span>
        {BROWSE_ON.map((step) => (
          <BrowseButton key={step.months} step={step} onBrowse={browse} />
        ))}
      </div>
      <table class="calendar-grid" role="grid" aria-labelledby={titleId} onKeyDown={onGridKey}>
        <thead>
          <tr>
            {WEEKDAYS.map(([short, full]) => (
              <th key={short} scope="col" abbr={full}>
                {short}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {monthWeeks(focused).map((week, w) => (
            <tr key={w}>
              {week.map((day, d) =>
                day === null ? (
                  <td key={d} />
                ) : (
                  <td key={day} aria-selected={day === value}>
                    <button
                      type="button"
                      class={dayClass(day, value, today)}
                      tabIndex={day === focused ? 0 : -1}
                      data-focused={day === focused}
                      aria-label={longDay(day)}
                      aria-current={day === today ? 'date' : undefined}
                      onClick={() => onPick(day)}
                    >
                      {Number(day.slice(8))}
                    </button>
                  </td>
                ),
              )}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
});

function dayClass(day: string, value: string | null, today: string): string {
  return `calendar-day${day === value ? ' chosen' : ''}${day === today ? ' today' : ''}`;
}

interface BrowseStep {
  months: number;
  label: string;
  glyph: string;
}

// The month and year steps either side of the calendar's title.
const BROWSE_BACK: readonly BrowseStep[] = [
  { months: -12, label: 'Année précédente', glyph: '«' },
  { months: -1, label: 'Mois précédent', glyph: '‹' },
];
const BROWSE_ON: readonly BrowseStep[] = [
  { months: 1, label: 'Mois suivant', glyph: '›' },
  { months: 12, label: 'Année suivante', glyph: '»' },
];

function BrowseButton({ step, onBrowse }: { step: BrowseStep; onBrowse: (months: number) => void }) {
  return (
    <button
      type="button"
      class="icon-btn small"
      title={step.label}
      aria-label={step.label}
      onClick={() => onBrowse(step.months)}
    >
      {step.glyph}
    </button>
  );
}
