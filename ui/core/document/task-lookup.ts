// Tasks by id for one task array, carried to the next array in the time of what changed (see CarriedMap).
import type { Task } from './document';
import { CarriedMap } from './carried-map';

export class TaskLookup extends CarriedMap<string, Task> {
  // The lookup of the next array, where `rebuilt` records took the place of others of the same ids.
  successorOf(rebuilt: readonly Task[]): TaskLookup {
    return this.successor(rebuilt.map((task) => [task.id, task] as const));
  }
}
