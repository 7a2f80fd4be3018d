// What the details panel shows about a task that depends on the rest of the tree.
import type { Task } from '../../core/document';
import { ancestorsOf, sessionCountOf } from '../../core/tree';
import { tasksById } from '../../core/task-index';
import { parentCandidates, type ParentCandidate } from '../../core/parent-candidates';
import { descendantIdsIn, treeShape } from '../../core/tree-shape';

export interface PanelFacts {
  parent: Task | undefined; // the stored parent, when it exists
  ancestors: Task[]; // top-level first, at most 100
  subtasks: Task[]; // direct children, archived or not, in sibling order
  candidates: ParentCandidate[];
  descendantCount: number; // every level below the task
  sessionCount: number; // sessions of a top-level task, sub-sessions about a sub-task
}

// The task map is the one the application root builds for the same array; the tree shape outlives
// changes that move, rename, archive or add no task.
export function panelFacts(tasks: readonly Task[], task: Task): PanelFacts {
  const byId = tasksById(tasks);
  const shape = treeShape(tasks);
  return {
    parent: task.parentId === null ? undefined : byId.get(task.parentId),
    ancestors: ancestorsOf(task, byId),
    subtasks: (shape.children.get(task.id) ?? []).map((i) => tasks[i]),
    candidates: parentCandidates(tasks, task.id),
    descendantCount: descendantIdsIn(task.id, tasks, shape).size,
    sessionCount: sessionCountOf(task, byId),
  };
}
