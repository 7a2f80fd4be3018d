// The timeline: dated tasks as bars on a day axis, in tree order; undated ones as chips below.
import { memo } from 'preact/compat';
import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { dayNumber } from '../../core/dates';
import type { Group } from '../../core/document/document';
import {
  barBox,
  dayOfMonth,
  DAY_WIDTH,
  DEFAULT_BAR_COLOR,
  gridWidth,
  initialScroll,
  isWeekend,
  LABEL_WIDTH,
  monthLabels,
  type PlannedEntry,
  todayCentre,
  trackPatternOffset,
} from './timeline-geometry';
import { useDay } from '../../hooks/use-day';
import { useWindow, type WindowAxis } from '../../hooks/use-window';
import { useItemControlsUntabbable } from '../../keyboard/item-controls';
import { useFoundIds } from '../../keyboard/item-ids';
import { linearTarget, plainKey } from '../../keyboard/nav-keys';
import { partsWithPinned } from '../../keyboard/pinned-window';
import { useRovingFocus } from '../../keyboard/roving-focus';
import { carriedTimeline } from './timeline-layout';
import type { ViewInputs } from '../view-inputs';
import { barTextColors } from './timeline-bar-colors';
import { dateMoveFor, moveTaskDates } from './timeline-date-keys';
import { scrollToToday, useChartFocus } from './timeline-scroll';
import { UnplannedList } from './timeline-unplanned';
import { OpenFolderButton, RepeatMark, TypeIcon } from '../../widgets';

// Rows all have the same height (given to the styles from here) and day cells the same width, so long
// charts and long axes (a date years away makes one) draw only what is near the visible part.
const ROW_HEIGHT = 40;
const HEADER_HEIGHT = 48; // the two strips of the scale above the first row
const ABOVE_ROWS = 230; // about what the top bar, the content header and the scale take of the window
const rowAxis: WindowAxis = {
  size: ROW_HEIGHT,
  min: 150,
  overscan: 20,
  step: 10,
  // Rather short than long: the measure before the first paint adds what is missing.
  guess: () => innerHeight - ABOVE_ROWS,
  measure: (area) => ({ hidden: area.scrollTop - HEADER_HEIGHT, seen: area.clientHeight }),
};
const dayAxis: WindowAxis = {
  size: DAY_WIDTH,
  min: 120,
  overscan: 40,
  step: 20,
  guess: () => innerWidth,
  measure: (area) => ({ hidden: area.scrollLeft, seen: area.clientWidth - LABEL_WIDTH }),
};

export const TimelineView = memo(function TimelineView({
  tasks,
  childrenOf,
  flat,
  groups,
  selectedId,
  onSelect,
}: ViewInputs) {
  const today = dayNumber(useDay());
  const timeline = useMemo(() => carriedTimeline(tasks, childrenOf, flat, today), [tasks, childrenOf, flat, today]);
  const { planned, unplanned, start, days } = timeline;
  const scroller = useRef<HTMLDivElement>(null);
  // Only when first drawn: later changes of the data keep the user's scroll position. Placed before the
  // windows, whose first measure then already sees the scrolled position.
  useLayoutEffect(() => {
    const area = scroller.current!;
    area.scrollLeft = initialScroll(today, start, area.clientWidth);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only when first drawn, as said above
  }, []);
  useChartFocus(scroller, { planned, start, today, selectedId, flat });
  const goToToday = useCallback(() => scrollToToday(scroller.current!, today, start), [today, start]);
  const rows = useWindow(rowAxis, scroller, planned.length);
  const columns = useWindow(dayAxis, scroller, days);
  const view = useRef<HTMLDivElement>(null);
  const [unplannedOpen, setUnplannedOpen] = useState(true);
  // The chart's rows, then the undated chips while their area is open.
  const ids = useFoundIds(planned.length + (unplannedOpen ? unplanned.length : 0), (index) =>
    index < planned.length ? planned[index].task.id : unplanned[index - planned.length].id,
  );
  const keys = useRovingFocus(view, {
    ids,
    preferred: selectedId,
    onKey: (event, id) => {
      const move = dateMoveFor(event);
      if (move) {
        moveTaskDates(id, move);
        return true;
      }
      if (!plainKey(event)) return null;
      if (event.key !== 'Enter') return linearTarget(ids, id, event.key);
      onSelect(id);
      return true;
    },
  });
  useItemControlsUntabbable(view);
  const tabStopIndex = keys.tabStop === null ? -1 : ids.indexOf(keys.tabStop);
  const parts = partsWithPinned(
    rows.start,
    rows.end,
    planned.length,
    tabStopIndex < planned.length ? tabStopIndex : -1,
  );
  const drawRow = (entry: PlannedEntry) => (
    <TimelineRow
      key={entry.task.id}
      entry={entry}
      start={start}
      trackStyle={trackStyle}
      group={(entry.task.groupId !== null && groups.get(entry.task.groupId)) || null}
      selected={entry.task.id === selectedId}
      tabStop={entry.task.id === keys.tabStop}
      onSelect={onSelect}
    />
  );

  const trackWidth = days * DAY_WIDTH;
  const trackStyle = { width: `${trackWidth}px`, backgroundPositionX: `${trackPatternOffset(start)}px` };
  return (
    <div class="timeline" ref={view} {...keys.containerProps}>
      <div class="timeline-scroll" ref={scroller}>
        <div class="timeline-grid" style={{ width: `${gridWidth(days)}px`, '--row-height': `${ROW_HEIGHT}px` }}>
          <TimelineHeader
            start={start}
            days={days}
            today={today}
            from={columns.start}
            to={columns.end}
            onToday={goToToday}
          />
          <div class="tl-body">
            <div class="tl-today-line" style={{ left: `${todayCentre(today, start)}px` }} />
            {planned.length === 0 ? (
              <div class="tl-empty">Aucune tâche datée. Ajoutez une date de début ou de fin pour l'afficher ici.</div>
            ) : (
              // One flat list of keyed rows: a row going in or out of the window keeps its element (and focus).
              parts.flatMap((part) =>
                'gap' in part
                  ? [<div key={part.key} style={{ height: `${part.gap * ROW_HEIGHT}px` }} />]
                  : planned.slice(part.from, part.to).map(drawRow),
              )
            )}
          </div>
        </div>
      </div>
      {unplanned.length > 0 && (
        <UnplannedList
          tasks={unplanned}
          selectedId={selectedId}
          tabStopIndex={tabStopIndex - planned.length}
          open={unplannedOpen}
          onFold={() => setUnplannedOpen(!unplannedOpen)}
          onSelect={onSelect}
        />
      )}
    </div>
  );
});

interface HeaderProps {
  start: number;
  days: number;
  today: number;
  from: number; // the day cells drawn: columns from..to-1 (all of them unless the axis is very long)
  to: number;
  onToday: () => void;
}

// "janvier 2027" as the header shows it: "Janvier 2027", each label on its own.
const capitalised = (label: string) => label.charAt(0).toLocaleUpperCase('fr-FR') + label.slice(1);

const TimelineHeader = memo(function TimelineHeader({ start, days, today, from, to, onToday }: HeaderProps) {
  const allMonths = useMemo(() => monthLabels(start, days), [start, days]);
  const months = allMonths.filter((m) => m.from < to && m.from + m.count > from);
  const columns = Array.from({ length: to - from }, (_, t) => start + from + t);
  return (
    <div class="tl-header">
      <div class="tl-label tl-corner">
        Tâche
        <span class="spacer" />
        <button type="button" class="btn btn-default tl-today-btn" onClick={onToday}>
          Aujourd'hui
        </button>
      </div>
      <div class="tl-scale" style={{ width: `${days * DAY_WIDTH}px` }}>
        <div class="tl-months">
          {months.map((m) => (
            <div
              key={m.from}
              class="tl-month"
              style={{ left: `${m.from * DAY_WIDTH}px`, width: `${m.count * DAY_WIDTH}px` }}
            >
              <span>{capitalised(m.label)}</span>
            </div>
          ))}
        </div>
        <div class="tl-days">
          {from > 0 && <div style={{ width: `${from * DAY_WIDTH}px`, flex: 'none' }} />}
          {columns.map((day) => (
            <div key={day} class={`tl-day${isWeekend(day) ? ' weekend' : ''}${day === today ? ' today' : ''}`}>
              {dayOfMonth(day)}
            </div>
          ))}
        </div>
      </div>
    </div>
  );
});

interface RowProps {
  entry: PlannedEntry;
  start: number;
  trackStyle: { width: string; backgroundPositionX: string };
  group: Group | null;
  selected: boolean;
  tabStop: boolean;
  onSelect: (taskId: string) => void;
}

const TimelineRow = memo(
  function TimelineRow({ entry, start, trackStyle, group, selected, tabStop, onSelect }: RowProps) {
    const { task, s, e, depth } = entry;
    const bar = barBox(s, e, start);
    const color = group ? group.color : DEFAULT_BAR_COLOR;
    const text = barTextColors(color);
    return (
      <div class={selected ? 'tl-row selected' : 'tl-row'} onClick={() => onSelect(task.id)}>
        <div
          class="tl-label"
          style={{ paddingLeft: `${12 + depth * 20}px` }}
          data-nav-id={task.id}
          tabIndex={tabStop ? 0 : -1}
        >
          <TypeIcon sub={task.parentId !== null} />
          <span class="tl-title" data-full={task.title}>
            {task.title}
          </span>
          <RepeatMark task={task} />
          <span class="spacer" />
          <OpenFolderButton task={task} />
        </div>
        <div class="tl-track" style={trackStyle}>
          <div
            class={task.status === 'done' ? 'tl-bar is-done' : 'tl-bar'}
            style={{
              left: `${bar.left}px`,
              width: `${bar.width}px`,
              '--bar-color': color,
              '--bar-text': text.text,
              '--bar-done-light': text.doneLight,
              '--bar-done-dark': text.doneDark,
            }}
            title={task.title}
          >
            <span class="tl-bar-title">{task.title}</span>
          </div>
        </div>
      </div>
    );
  },
  (a, b) =>
    a.entry.task === b.entry.task &&
    a.entry.s === b.entry.s &&
    a.entry.e === b.entry.e &&
    a.entry.depth === b.entry.depth &&
    a.start === b.start &&
    a.trackStyle.width === b.trackStyle.width &&
    a.group === b.group &&
    a.selected === b.selected &&
    a.tabStop === b.tabStop &&
    a.onSelect === b.onSelect,
);
