// The timeline's layout carried from one state to the next: each top-level entry's tree is laid out
// on its own, and a change lays out again only the trees whose root or children lists it rebuilt (the
// task index keeps every other list as the same list). The bars and chips are then the trees' own,
// joined in the order of the roots. Anything it cannot follow (a search, repeated IDs, roots added or
// removed, a children map of other parents) is laid out from nothing, as `layoutTasks` does.
import type { Task } from '../../core/document/document';
import { dayAxis, dayRange, layoutTasks, type PlannedEntry, sortForTimeline, type Timeline } from './timeline-geometry';
import type { Derivation } from '../../core/derived/derivation';

type Children = ReadonlyMap<string, readonly Task[]>;
type Placed = Pick<Timeline, 'planned' | 'unplanned'>;

interface Tree {
  root: Task;
  planned: PlannedEntry[];
  unplanned: Task[];
  ids: string[]; // every task of the tree
}

interface Layout {
  roots: readonly Task[];
  childrenOf: Children;
  trees: Map<string, Tree>; // by root id
  owner: Map<string, string>; // task id -> root id of its tree
  placed: Placed;
}

// Each layout lives as long as its children map: the task index keeps the newest map only, so a
// past state's layout goes with its map (coming back to the timeline over unchanged tasks finds it).
const layouts = new WeakMap<Children, Layout>();
let last: WeakRef<Layout> | undefined;

export const timelineLayout: Derivation<{ roots: readonly Task[]; childrenOf: Children }, Placed> = {
  name: 'timeline layout',
  fromNothing: ({ roots, childrenOf }) => layoutTasks(roots, childrenOf, false),
  carried: ({ roots, childrenOf }) => carriedLayout(roots, childrenOf, false),
};

// `buildTimeline` over the carried layout.
export function carriedTimeline(roots: readonly Task[], childrenOf: Children, flat: boolean, today: number): Timeline {
  const { planned, unplanned } = carriedLayout(roots, childrenOf, flat);
  return { planned, unplanned, ...dayAxis(planned, today) };
}

export function carriedLayout(roots: readonly Task[], childrenOf: Children, flat: boolean): Placed {
  if (flat) return layoutTasks(roots, childrenOf, true);
  const known = layouts.get(childrenOf);
  if (known?.roots === roots) return known.placed;
  const before = last?.deref();
  const layout = (before && carried(before, roots, childrenOf)) ?? fresh(roots, childrenOf);
  if (!layout) return layoutTasks(roots, childrenOf, false);
  return keep(layout);
}

// The same layout made ahead, one tree at a time (a step between two yields): what `carriedLayout`
// then finds. Gives up, leaving the work to the view, when an ID repeats.
export function* layingOut(roots: readonly Task[], childrenOf: Children): Generator<void, Placed | undefined> {
  const known = layouts.get(childrenOf);
  if (known?.roots === roots) return known.placed;
  const before = last?.deref();
  const taken = before && carried(before, roots, childrenOf);
  if (taken) return keep(taken);
  const trees = new Map<string, Tree>();
  const owner = new Map<string, string>();
  for (const root of sortForTimeline(roots)) {
    yield;
    const tree = layOutTree(root, childrenOf, owner);
    if (!tree) return undefined;
    trees.set(root.id, tree);
  }
  return keep(finish(roots, childrenOf, trees, owner));
}

function keep(layout: Layout): Placed {
  layouts.set(layout.childrenOf, layout);
  last = new WeakRef(layout);
  return layout.placed;
}

// Every tree laid out; undefined when an ID repeats, which only one walk over all trees gets right.
function fresh(roots: readonly Task[], childrenOf: Children): Layout | undefined {
  const trees = new Map<string, Tree>();
  const owner = new Map<string, string>();
  for (const root of sortForTimeline(roots)) {
    const tree = layOutTree(root, childrenOf, owner);
    if (!tree) return undefined;
    trees.set(root.id, tree);
  }
  return finish(roots, childrenOf, trees, owner);
}

function carried(before: Layout, roots: readonly Task[], childrenOf: Children): Layout | undefined {
  if (roots.length !== before.roots.length || childrenOf.size !== before.childrenOf.size) return undefined;
  const stale = new Set<string>();
  for (const root of roots) {
    const tree = before.trees.get(root.id);
    if (!tree) return undefined;
    if (tree.root !== root) stale.add(root.id);
  }
  for (const [parentId, list] of childrenOf) {
    const was = before.childrenOf.get(parentId);
    if (was === undefined) return undefined;
    const rootId = was === list ? undefined : before.owner.get(parentId);
    if (rootId !== undefined) stale.add(rootId);
  }
  // The layout before is taken over: its maps now describe this one.
  last = undefined;
  layouts.delete(before.childrenOf);
  const { trees, owner } = before;
  for (const rootId of stale) for (const id of trees.get(rootId)!.ids) owner.delete(id);
  for (const root of roots) {
    if (!stale.has(root.id)) continue;
    const tree = layOutTree(root, childrenOf, owner);
    if (!tree) return undefined;
    trees.set(root.id, tree);
  }
  return finish(roots, childrenOf, trees, owner);
}

// One root's tree in timeline order; undefined when it meets a task already placed (an ID that repeats).
function layOutTree(root: Task, childrenOf: Children, owner: Map<string, string>): Tree | undefined {
  const tree: Tree = { root, planned: [], unplanned: [], ids: [] };
  const visit = (task: Task, depth: number): boolean => {
    if (owner.has(task.id)) return false;
    owner.set(task.id, root.id);
    tree.ids.push(task.id);
    const range = dayRange(task);
    if (range) tree.planned.push({ task, s: range[0], e: range[1], depth });
    else tree.unplanned.push(task);
    const children = childrenOf.get(task.id);
    if (children?.length) for (const child of sortForTimeline(children)) if (!visit(child, depth + 1)) return false;
    return true;
  };
  return visit(root, 0) ? tree : undefined;
}

function finish(
  roots: readonly Task[],
  childrenOf: Children,
  trees: Map<string, Tree>,
  owner: Map<string, string>,
): Layout {
  const planned: PlannedEntry[] = [];
  const unplanned: Task[] = [];
  for (const root of sortForTimeline(roots)) {
    const tree = trees.get(root.id)!;
    for (const entry of tree.planned) planned.push(entry);
    for (const task of tree.unplanned) unplanned.push(task);
  }
  return { roots, childrenOf, trees, owner, placed: { planned, unplanned } };
}
