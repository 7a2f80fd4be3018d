// The first switch to the timeline lays out every task. While another view of the tasks is shown, the
// layout of the newest state is made ahead, a few milliseconds per idle moment, so that the switch
// finds it made. A newer state drops the work under way; the layouts themselves are held only weakly
// (see timeline-layout.ts), so nothing of a past state stays for it.
import { useEffect } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { inIdleSteps } from '../../core/scheduler';
import { layingOut } from './timeline-layout';

const STEP_MS = 8; // at most this much work (and one tree more) per idle moment
// A state is left a while before its layout is made: a run of changes in quick succession would
// otherwise lay out (and throw away) the whole timeline once per change.
const SETTLED_MS = 1000;

// `roots` is null while the timeline itself is shown, or while a search is (its layout is not kept).
export function useTimelineAhead(roots: readonly Task[] | null, childrenOf: ReadonlyMap<string, readonly Task[]>) {
  useEffect(() => {
    if (roots === null) return;
    const work = layingOut(roots, childrenOf);
    const cancel = inIdleSteps(() => !work.next().done, { settleMs: SETTLED_MS, budgetMs: STEP_MS });
    return () => {
      cancel();
      work.return(undefined);
    };
  }, [roots, childrenOf]);
}
