// A map for one array of a run of arrays, carried to the next array in the time of what changed: the
// newest map owns one map that each change patches, and the map it replaced keeps the values the change
// took out, so an older map still answers for its own array (reads then walk forward to the newest).
// Nothing points back, so older maps nobody holds any more are simply collected.
export class CarriedMap<K, V> implements ReadonlyMap<K, V> {
  private newer: CarriedMap<K, V> | null = null;
  private replaced: Map<K, V> | null = null; // this array's values of the keys the next one changed

  constructor(private readonly shared: Map<K, V>) {}

  get isNewest(): boolean {
    return this.newer === null;
  }

  // The map of the next array, where `changed` values took the place of others of the same keys.
  successor(changed: Iterable<readonly [K, V]>): this {
    if (!this.isNewest) throw new Error('only the newest map has a successor');
    const replaced = new Map<K, V>();
    for (const [key, value] of changed) {
      if (!replaced.has(key)) replaced.set(key, this.shared.get(key)!);
      this.shared.set(key, value);
    }
    const next = new (this.constructor as new (shared: Map<K, V>) => this)(this.shared);
    this.replaced = replaced;
    this.newer = next;
    return next;
  }

  get(key: K): V | undefined {
    return CarriedMap.find(this, key);
  }

  private static find<K, V>(start: CarriedMap<K, V>, key: K): V | undefined {
    let map = start;
    while (map.newer !== null) {
      if (map.replaced!.has(key)) return map.replaced!.get(key);
      map = map.newer;
    }
    return map.shared.get(key);
  }

  // A change replaces values only: every map of the chain has the same keys.
  has(key: K): boolean {
    return this.shared.has(key);
  }

  get size(): number {
    return this.shared.size;
  }

  // The entries as a plain map: the shared one for the newest, a copy with the older values otherwise.
  private plain(): ReadonlyMap<K, V> {
    if (this.isNewest) return this.shared;
    const map = new Map<K, V>();
    for (const key of this.shared.keys()) map.set(key, this.get(key)!);
    return map;
  }

  entries(): MapIterator<[K, V]> {
    return this.plain().entries();
  }

  keys(): MapIterator<K> {
    return this.shared.keys();
  }

  values(): MapIterator<V> {
    return this.plain().values();
  }

  forEach(callback: (value: V, key: K, map: ReadonlyMap<K, V>) => void): void {
    for (const [key, value] of this.plain()) callback(value, key, this);
  }

  [Symbol.iterator](): MapIterator<[K, V]> {
    return this.entries();
  }
}
