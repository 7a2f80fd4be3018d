// The first key stroke of a search lists tasks of the whole section, flat and sorted. The list makes the
// section's sorted order, its rows and their ids ahead, once its drawing is done and nothing else runs,
// one step per idle moment; the stroke then only filters them. A change that keeps every task's place
// carries them over at the next idle moment for little.
import { useEffect } from 'preact/hooks';
import type { Group, Task } from '../core/document';
import { rowIds } from './keyboard/tree-keys';
import { type ListRow, searchOrder, type Sort } from './list-sort';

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
