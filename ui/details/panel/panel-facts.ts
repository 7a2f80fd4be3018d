// What the details panel shows about a task that depends on the rest of the tree, read from the task
// index that the views share and carry from change to change: the work is the task's own family, not
// the whole tree. The parent field's choices cover every task, so they are listed when it opens.
import type { Task } from '../../core/document/document';
import { ancestorsOf, compareSiblings, sessionCountOf } from '../../core/document/tree';
import { taskIndex, type TaskIndex } from '../../core/derived/task-index';
import { parentCandidates, type ParentCandidate } from '../../core/derived/parent-candidates';

export interface PanelFacts {
  parent: Task | undefined; // the stored parent, when it exists
  ancestors: Task[]; // top-level first, at most 100
  subtasks: readonly Task[]; // direct children, archived or not, in sibling order
  candidates: () => ParentCandidate[]; // where the task may move, listed on demand
  descendantCount: number; // every level below the task
  sessionCount: number; // sessions of a top-level task, sub-sessions about a sub-task
}

export function panelFacts(tasks: readonly Task[], task: Task): PanelFacts {
  const index = taskIndex(tasks);
  const { byId } = index;
  return {
    parent: task.parentId === null ? undefined : byId.get(task.parentId),
    ancestors: ancestorsOf(task, byId),
    subtasks: childrenOf(index, task.id),
    candidates: () => parentCandidates(tasks, task.id),
    descendantCount: descendantCount(index, task.id),
    sessionCount: sessionCountOf(task, byId),
  };
}

// Children on both sides of the archive line, as one sort of the whole array orders them. Each side's
// list is already in that order; a parent with children on both sides (only in a document written
// elsewhere) sorts them again from the array, so that ties keep document order.
function childrenOf(index: TaskIndex, taskId: string): readonly Task[] {
  const active = index.active.childrenOf.get(taskId);
  const archived = index.archived.childrenOf.get(taskId);
  if (!archived) return active ?? [];
  if (!active) return archived;
  return index.tasks.filter((task) => task.parentId === taskId).sort(compareSiblings);
}

// Every task below the given one at any level, each ID once; stored links that loop end the walk.
function descendantCount(index: TaskIndex, taskId: string): number {
  const seen = new Set<string>();
  const stack = [taskId];
  while (stack.length > 0) {
    const id = stack.pop()!;
    for (const side of [index.active, index.archived]) {
      for (const child of side.childrenOf.get(id) ?? []) {
        if (seen.has(child.id) || child.id === taskId) continue;
        seen.add(child.id);
        stack.push(child.id);
      }
    }
  }
  return seen.size;
}
