// Depth-first walks of one task's subtree: a history's scope list and a sub-session's sub-task choices.
import type { Task } from './document';
import type { TreeEntry } from './tree';

// The task and its descendants depth-first, children in the order of `childrenOf` (sibling order),
// the task itself at depth 0. Stops after `limit` entries; a task met twice (stored parent links
// forming a cycle) is not walked again.
function walkSubtree(root: Task, childrenOf: ReadonlyMap<string, Task[]>, limit: number): TreeEntry[] {
  const entries: TreeEntry[] = [];
  const seen = new Set<string>();
  const stack: TreeEntry[] = [{ task: root, depth: 0 }];
  while (stack.length > 0 && entries.length < limit) {
    const entry = stack.pop()!;
    if (seen.has(entry.task.id)) continue;
    seen.add(entry.task.id);
    entries.push(entry);
    const children = childrenOf.get(entry.task.id) ?? [];
    for (let i = children.length - 1; i >= 0; i--) stack.push({ task: children[i], depth: entry.depth + 1 });
  }
  return entries;
}

// The most entries a history's scope list holds: the top-level task and 5000 descendants.
export const SCOPE_LIMIT = 5001;

// A history's scope list: its top-level task at depth 0, then every descendant.
export function scopeListOf(root: Task, childrenOf: ReadonlyMap<string, Task[]>): TreeEntry[] {
  return walkSubtree(root, childrenOf, SCOPE_LIMIT);
}

// The sub-tasks a sub-session can be about: every descendant, a direct child at depth 0.
export function descendantChoices(root: Task, childrenOf: ReadonlyMap<string, Task[]>): TreeEntry[] {
  return walkSubtree(root, childrenOf, Infinity)
    .slice(1)
    .map(({ task, depth }) => ({ task, depth: depth - 1 }));
}
