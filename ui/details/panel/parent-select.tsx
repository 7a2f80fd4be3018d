// The "Tâche parente" drop-down. With thousands of tasks its options cost more than the rest of the
// panel together (building them, then measuring every label in the page's layout), so a fresh panel
// draws the first hundred and adds the rest a few hundred per frame shortly after it has appeared. The
// list is complete before it can be seen: focusing or pressing on the drop-down adds every option
// still missing before the browser opens it. Until then the current parent, when it lies further
// down, waits at the end of the list, so that the field shows it from the first frame.
import { Fragment, type VNode } from 'preact';
import { useEffect, useMemo, useState } from 'preact/hooks';
import type { Task } from '../../core/document';
import type { ParentCandidate } from '../../core/parent-candidates';

export const FIRST_RUN = 100; // options drawn with the panel
export const RUN = 400;       // options added per frame after it
// Filling starts a moment after the panel appears: going quickly from task to task then costs no more
// than the first run each time (a panel that goes away takes its options with it, and that is not free).
const FILL_DELAY = 200;
export const PARENT_TITLE = 'Déplacer la tâche (son dossier et ses sessions suivent)';

export interface ParentSelectProps {
  task: Task;
  parent: Task | undefined; // the stored parent, when it exists
  candidates: ParentCandidate[];
  onChange: (e: Event) => void;
}

export function ParentSelect({ task, parent, candidates, onChange }: ParentSelectProps) {
  const runs = useMemo(() => splitRuns(candidates), [candidates]);
  const runElement = useRunElements(runs);
  const [runsShown, setRunsShown] = useState(1);
  const complete = runsShown >= runs.length;
  useEffect(() => {
    if (complete) return;
    let frame = 0;
    const timer = setTimeout(() => {
      frame = requestAnimationFrame(() => setRunsShown((n) => n + 1));
    }, runsShown === 1 ? FILL_DELAY : 0);
    return () => {
      clearTimeout(timer);
      cancelAnimationFrame(frame);
    };
  }, [runsShown, complete]);
  const showAll = () => {
    if (!complete) setRunsShown(runs.length);
  };

  const position = task.parentId === null ? -1 : candidates.findIndex((c) => c.id === task.parentId);
  // An archived sub-task's parent is archived too, so it is not a candidate: keep it shown anyway.
  const parentOffered = task.parentId === null || position >= 0;
  const drawn = Math.min(candidates.length, FIRST_RUN + (runsShown - 1) * RUN);
  const waiting = position >= drawn ? candidates[position] : undefined;

  return (
    <select
      class="inline-select"
      title={PARENT_TITLE}
      disabled={task.archived}
      value={task.parentId ?? ''}
      onChange={onChange}
      onFocus={showAll}
      onPointerDown={showAll}
      onKeyDown={showAll}
    >
      <option value="">Aucune (tâche principale)</option>
      {!parentOffered && <option value={task.parentId ?? ''}>{parent?.title ?? task.parentId}</option>}
      {runs.slice(0, runsShown).map((_, i) => runElement(i))}
      {waiting && <option key={`waiting-${waiting.id}`} value={waiting.id}>{waiting.label}</option>}
    </select>
  );
}

/**
 * The options of each run, made when the run is first drawn and then kept: Preact passes over the same
 * elements from one drawing to the next, so adding a run or redrawing the panel leaves the options
 * already there alone.
 */
function useRunElements(runs: ParentCandidate[][]): (i: number) => VNode {
  // eslint-disable-next-line react-hooks/exhaustive-deps -- a new list of runs starts a new set of options
  const made = useMemo(() => new Map<number, VNode>(), [runs]);
  return (i) => {
    let element = made.get(i);
    if (!element) {
      element = <Fragment key={`run-${i}`}>{runs[i].map((c) => <option key={c.id} value={c.id}>{c.label}</option>)}</Fragment>;
      made.set(i, element);
    }
    return element;
  };
}

function splitRuns(candidates: ParentCandidate[]): ParentCandidate[][] {
  const runs = [candidates.slice(0, FIRST_RUN)];
  for (let i = FIRST_RUN; i < candidates.length; i += RUN) runs.push(candidates.slice(i, i + RUN));
  return runs;
}
