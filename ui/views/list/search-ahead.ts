// The first key stroke of a search goes through the whole section and lists its matches flat and
// sorted. The list makes the section's search texts and its sorted order with its rows ahead, the
// first step in an idle moment once its drawing is done, the others soon after; the stroke then
// only filters them. A change that keeps every task's place carries them over for little.
import { useEffect } from 'preact/hooks';
import type { Group, Task } from '../../core/document/document';
import { inIdleSteps } from '../../core/scheduler';
import { searchOrder, type Sort } from './list-sort';
import { sectionTexts } from '../../core/derived/search';

type Step = () => void;

// `searched` is null while a search is shown (its own drawing made what it needs).
export function useSearchAhead(searched: readonly Task[] | null, sort: Sort, groups: ReadonlyMap<string, Group>) {
  useEffect(() => {
    if (searched === null) return;
    const steps: Step[] = [() => sectionTexts(searched), () => searchOrder(searched, sort, groups)];
    return inIdleSteps(() => {
      steps.shift()?.();
      return steps.length > 0;
    });
  }, [searched, sort, groups]);
}
