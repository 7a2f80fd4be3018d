// What the application root hands every task view.
import type { Group, Task } from '../core/document/document';

// What the application root hands every task view: the one contract between them.
export interface ViewInputs {
  tasks: Task[]; // the visible tasks, in document order
  childrenOf: ReadonlyMap<string, Task[]>; // children among the section's tasks, in sibling order
  flat: boolean; // a search is active
  searched: readonly Task[]; // what a search goes through: the section's tasks, in document order
  byId: ReadonlyMap<string, Task>; // every task, archived or not
  groups: Map<string, Group>; // every group
  selectedId: string | null;
  onSelect: (taskId: string) => void;
  onCreate: (groupId?: string | null) => void;
}
