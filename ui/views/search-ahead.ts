// The first key stroke of a search goes through the whole section and lists its matches flat and
// sorted. The list makes the section's search texts, its sorted order, its rows and their ids ahead,
// one step per idle moment once its drawing is done; the stroke then only filters them. A change that
// keeps every task's place carries them over at the next idle moment for little.
import { useEffect } from 'preact/hooks';
import type { Group, Task } from '../core/document';
import { rowIds } from './keyboard/tree-keys';
import { type ListRow, searchOrder, type Sort } from './list-sort';
import { sectionTexts } from './visible-tasks';

type Step = () => void;

const whenIdle: (run: () => void) => () => void =
  typeof requestIdleCallback === 'function'
    ? (run) => {
        const handle = requestIdleCallback(run, { timeout: 1000 });
        return () => cancelIdleCallback(handle);
      }
    : (run) => {
        const handle = setTimeout(run, 50);
        return () => clearTimeout(handle);
      };

// `searched` is null while a search is shown (its own drawing made what it needs).
export function useSearchAhead(
  searched: readonly Task[] | null,
  sort: Sort,
  groups: ReadonlyMap<string, Group>,
  idOf: (row: ListRow) => string,
) {
  useEffect(() => {
    if (searched === null) return;
    const steps: Step[] = [
      () => sectionTexts(searched),
      () => searchOrder(searched, sort, groups),
      () => {
        const rows = searchOrder(searched, sort, groups)?.rows;
        if (rows) rowIds(rows, idOf);
      },
    ];
    let cancel = () => {};
    const next = () => {
      const step = steps.shift();
      if (!step) return;
      step();
      cancel = whenIdle(next);
    };
    cancel = whenIdle(next);
    return () => cancel();
  }, [searched, sort, groups, idOf]);
}
