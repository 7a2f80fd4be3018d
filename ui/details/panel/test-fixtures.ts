// The panel tests' task builder: the core one, with creation times that increase with each call.
import type { Task } from '../../core/document/document';
import { makeTask as coreTask } from '../../core/test-fixtures';

let clock = 0;

// A task record with plain defaults; `createdAt` increases with each call so sibling order is stable.
export function makeTask(id: string, over: Partial<Task> = {}): Task {
  const at = new Date(Date.UTC(2026, 0, 1, 8, 0, clock++)).toISOString();
  return coreTask(id, null, { createdAt: at, updatedAt: at, ...over });
}
