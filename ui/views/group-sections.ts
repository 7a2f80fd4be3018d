// The groups view's rules without the drawing: one section per group, "Sans groupe" last, rows depth-first.
import type { Group, Task } from '../core/document';
import { compareSiblings } from '../core/tree';

export const NO_GROUP_KEY = '__none';
export const NO_GROUP_COLOR = '#8590A2';

export interface GroupSection {
  key: string;
  group: Group | null;
  items: Task[];
}

/** Every group gets a section, even empty; tasks without a valid group go to "Sans groupe", shown only when used. */
export function groupSections(tasks: readonly Task[], groups: ReadonlyMap<string, Group>): GroupSection[] {
  const byGroup = new Map<string, Task[]>();
  const ungrouped: Task[] = [];
  for (const task of tasks) {
    const items = task.groupId != null ? byGroup.get(task.groupId) : undefined;
    if (items) items.push(task);
    else if (task.groupId != null && groups.has(task.groupId)) byGroup.set(task.groupId, [task]);
    else ungrouped.push(task);
  }
  const sections: GroupSection[] = [...groups.values()].map((group) => ({
    key: group.id,
    group,
    items: byGroup.get(group.id) ?? [],
  }));
  if (ungrouped.length) sections.push({ key: NO_GROUP_KEY, group: null, items: ungrouped });
  return sections;
}

export interface SectionProgress {
  done: number;
  count: number;
  percent: number;
}

export function sectionProgress(items: readonly Task[]): SectionProgress {
  const done = items.filter((t) => t.status === 'done').length;
  const count = items.length;
  return { done, count, percent: count ? (done / count) * 100 : 0 };
}

export interface GroupRow {
  task: Task;
  depth: number;
}

/** The section's tasks in sibling order, each followed by its children while expanded (never in flat mode). */
export function groupRows(
  items: readonly Task[],
  childrenOf: ReadonlyMap<string, readonly Task[]>,
  expanded: ReadonlySet<string>,
  flat: boolean,
): GroupRow[] {
  const rows: GroupRow[] = [];
  const seen = new Set<string>();
  const visit = (tasks: readonly Task[], depth: number) => {
    for (const task of tasks) {
      if (seen.has(task.id)) continue; // stored parent links may loop
      seen.add(task.id);
      rows.push({ task, depth });
      if (flat || !expanded.has(task.id)) continue;
      const children = childrenOf.get(task.id);
      if (children?.length) visit(children, depth + 1);
    }
  };
  visit([...items].sort(compareSiblings), 0);
  return rows;
}
