// The timeline's undated tasks: an area of their own under the chart, folded and unfolded by its label,
// never taller than the styles allow (it scrolls inside), so the chart keeps most of the view.
import { memo } from 'preact/compat';
import type { Task } from '../../core/document/document';
import { useReveal } from '../../hooks/use-reveal-more';
import { Icon, RepeatMark, StatusLozenge, TypeIcon } from '../../widgets';

const CHIPS_STEP = 40; // undated tasks drawn at a time: about what the area shows at its most

interface UnplannedProps {
  tasks: Task[];
  selectedId: string | null;
  tabStopIndex: number; // among the chips, negative when the tab stop is a row of the chart
  open: boolean; // folded, the chips are not drawn and the view leaves them out of its keys
  onFold: () => void;
  onSelect: (id: string) => void;
}

export function UnplannedList({ tasks, selectedId, tabStopIndex, open, onFold, onSelect }: UnplannedProps) {
  const reveal = useReveal(open ? tasks.length : 0, CHIPS_STEP, (marker) => marker.parentElement, tabStopIndex + 1);
  const Chevron = open ? Icon.chevronDown : Icon.chevronRight;
  return (
    <section class="tl-unplanned" aria-labelledby="tl-unplanned-label">
      <button
        type="button"
        id="tl-unplanned-label"
        class="section-label tl-unplanned-toggle"
        aria-expanded={open}
        aria-controls="tl-unplanned-list"
        onClick={onFold}
      >
        <Chevron size={14} />
        <span>Non planifiées ({tasks.length})</span>
      </button>
      {open && (
        <div class="tl-unplanned-scroll" id="tl-unplanned-list">
          <div class="tl-unplanned-list">
            {tasks.slice(0, reveal.limit).map((task, i) => (
              <UnplannedChip
                key={task.id}
                task={task}
                selected={task.id === selectedId}
                tabStop={i === tabStopIndex}
                onSelect={onSelect}
              />
            ))}
          </div>
          {reveal.marker && <div ref={reveal.marker} />}
        </div>
      )}
    </section>
  );
}

interface ChipProps {
  task: Task;
  selected: boolean;
  tabStop: boolean;
  onSelect: (id: string) => void;
}

const UnplannedChip = memo(function UnplannedChip({ task, selected, tabStop, onSelect }: ChipProps) {
  return (
    <button
      type="button"
      class={selected ? 'chip selected' : 'chip'}
      data-nav-id={task.id}
      tabIndex={tabStop ? 0 : -1}
      onClick={() => onSelect(task.id)}
    >
      <TypeIcon sub={task.parentId !== null} /> {task.title} <RepeatMark task={task} size={12} />{' '}
      <StatusLozenge status={task.status} />
    </button>
  );
});
