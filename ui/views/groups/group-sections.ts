// The groups view's rules without the drawing: one section per group, "Sans groupe" last, rows depth-first.
import type { Group, Task } from '../../core/document/document';
import { compareSiblings } from '../../core/document/tree';

export const NO_GROUP_KEY = '__none';
export const NO_GROUP_COLOR = '#8590A2';

export interface GroupSection {
  key: string;
  group: Group | null;
  items: Task[];
}

// Every group gets a section, even empty; tasks without a valid group go to "Sans groupe", shown only when used.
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

// The section's tasks in sibling order, each followed by its children while expanded (never in flat mode).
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

export interface LaidOutSection {
  section: GroupSection;
  open: boolean;
  rows: GroupRow[];
}

// Each section with its rows while open (none while folded).
export function layOutSections(
  sections: readonly GroupSection[],
  collapsed: ReadonlySet<string>,
  childrenOf: ReadonlyMap<string, readonly Task[]>,
  expanded: ReadonlySet<string>,
  flat: boolean,
): LaidOutSection[] {
  return sections.map((section) => {
    const open = !collapsed.has(section.key);
    return { section, open, rows: open ? groupRows(section.items, childrenOf, expanded, flat) : [] };
  });
}

// Header and rows of every section, counted one each: what a long view has to draw in all.
export function itemCount(laidOut: readonly LaidOutSection[]): number {
  return laidOut.reduce((n, s) => n + 1 + s.rows.length, 0);
}

// The first `limit` items, top to bottom: whole sections, then the head of the section that is cut.
export function withinLimit(laidOut: readonly LaidOutSection[], limit: number): LaidOutSection[] {
  const drawn: LaidOutSection[] = [];
  let left = limit;
  for (const entry of laidOut) {
    if (left <= 0) break;
    const rows = entry.rows.length < left ? entry.rows : entry.rows.slice(0, left - 1);
    drawn.push(rows === entry.rows ? entry : { ...entry, rows });
    left -= 1 + rows.length;
  }
  return drawn;
}
