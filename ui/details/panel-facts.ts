// What the details panel shows about a task that depends on the rest of the tree.
import type { Task } from '../core/document';
import { ancestorsOf, childrenByParent, descendantsIn, indexById, sessionCountOf } from '../core/tree';
import { parentCandidates, type ParentCandidate } from './parent-candidates';

export interface PanelFacts {
  parent: Task | undefined;   // the stored parent, when it exists
  ancestors: Task[];          // top-level first, at most 100
  subtasks: Task[];           // direct children, archived or not, in sibling order
  candidates: ParentCandidate[];
  descendantCount: number;    // every level below the task
  sessionCount: number;       // sessions of a top-level task, sub-sessions about a sub-task
}

export function panelFacts(tasks: readonly Task[], task: Task): PanelFacts {
  const byId = indexById(tasks);
  const children = childrenByParent(tasks);
  return {
    parent: task.parentId === null ? undefined : byId.get(task.parentId),
    ancestors: ancestorsOf(task, byId),
    subtasks: children.get(task.id) ?? [],
    candidates: parentCandidates(tasks, task.id),
    descendantCount: descendantsIn(task.id, children).length,
    sessionCount: sessionCountOf(task, byId),
  };
}
