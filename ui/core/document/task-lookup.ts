// Tasks by id for one task array, carried to the next array in the time of what changed: the newest
// lookup owns one map that each change patches, and the lookup it replaced keeps the records the
// change took out, so an older lookup still answers for its own array (reads then walk forward to the
// newest). Nothing points back, so older lookups nobody holds any more are simply collected.
import type { Task } from './document';

export class TaskLookup implements ReadonlyMap<string, Task> {
  private newer: TaskLookup | null = null;
  private replaced: Map<string, Task> | null = null; // this array's records of the ids the next one rebuilt

  constructor(private readonly shared: Map<string, Task>) {}

  get isNewest(): boolean {
    return this.newer === null;
  }

  // The lookup of the next array, where `rebuilt` records took the place of others of the same ids.
  successor(rebuilt: readonly Task[]): TaskLookup {
    if (!this.isNewest) throw new Error('only the newest lookup has a successor');
    const replaced = new Map<string, Task>();
    for (const task of rebuilt) {
      if (!replaced.has(task.id)) replaced.set(task.id, this.shared.get(task.id)!);
      this.shared.set(task.id, task);
    }
    const next = new TaskLookup(this.shared);
    this.replaced = replaced;
    this.newer = next;
    return next;
  }

  get(id: string): Task | undefined {
    return TaskLookup.find(this, id);
  }

  private static find(start: TaskLookup, id: string): Task | undefined {
    let lookup = start;
    while (lookup.newer !== null) {
      if (lookup.replaced!.has(id)) return lookup.replaced!.get(id);
      lookup = lookup.newer;
    }
    return lookup.shared.get(id);
  }

  // A change replaces records only: every lookup of the chain has the same ids.
  has(id: string): boolean {
    return this.shared.has(id);
  }

  get size(): number {
    return this.shared.size;
  }

  // The entries as a plain map: the shared one for the newest, a copy with the older records otherwise.
  private plain(): ReadonlyMap<string, Task> {
    if (this.isNewest) return this.shared;
    const map = new Map<string, Task>();
    for (const id of this.shared.keys()) map.set(id, this.get(id)!);
    return map;
  }

  entries(): MapIterator<[string, Task]> {
    return this.plain().entries();
  }

  keys(): MapIterator<string> {
    return this.shared.keys();
  }

  values(): MapIterator<Task> {
    return this.plain().values();
  }

  forEach(callback: (value: Task, key: string, map: ReadonlyMap<string, Task>) => void): void {
    for (const [key, value] of this.plain()) callback(value, key, this);
  }

  [Symbol.iterator](): MapIterator<[string, Task]> {
    return this.entries();
  }
}
