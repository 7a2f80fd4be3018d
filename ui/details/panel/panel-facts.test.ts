// The details panel reads a task's family from the shared task index; over any tree, loops, repeated
// IDs and parents with children on both sides of the archive line included, that must be what a walk
// of the whole array from nothing gives.
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { Task } from '../../core/document/document';
import { makeTask } from '../../core/test-fixtures';
import { ancestorsOf, childrenByParent, descendantIds, indexById } from '../../core/document/tree';
import { panelFacts } from './panel-facts';

const ids = ['A', 'B', 'C', 'D', 'E', 'F'];
// Few IDs, orders and creation times, so that repeated IDs, loops and sibling ties are common.
const taskArb = fc
  .record({
    id: fc.constantFrom(...ids),
    parentId: fc.option(fc.constantFrom(...ids, 'GONE'), { nil: null }),
    order: fc.nat(2),
    minute: fc.nat(2),
    archived: fc.boolean(),
  })
  .map(({ id, parentId, order, minute, archived }) =>
    makeTask(id, parentId, { order, archived, createdAt: `2025-01-01T00:0${minute}:00.000Z` }),
  );

// The facts as the panel computed them before it read the index: one walk over the whole array.
function fromNothing(tasks: readonly Task[], task: Task) {
  const byId = indexById(tasks);
  return {
    parent: task.parentId === null ? undefined : byId.get(task.parentId),
    ancestors: ancestorsOf(task, byId),
    subtasks: childrenByParent(tasks).get(task.id) ?? [],
    descendantCount: descendantIds(task.id, tasks).length,
  };
}

describe('details panel facts', () => {
  it('are what a walk of the whole array gives, for every task of any tree', () => {
    fc.assert(
      fc.property(fc.array(taskArb, { maxLength: 14 }), (tasks) => {
        for (const task of tasks) {
          const { parent, ancestors, subtasks, descendantCount } = panelFacts(tasks, task);
          const want = fromNothing(tasks, task);
          expect({ parent, ancestors, subtasks: [...subtasks], descendantCount }).toEqual(want);
          expect(subtasks.every((child, i) => child === want.subtasks[i])).toBe(true);
        }
      }),
      { numRuns: 500 },
    );
  });
});
