// Which tasks the current section shows: the section's partition of the tree, its roots, the
// search and the group filter.
import type { Task } from '../core/document';
import { childrenByParent } from '../core/tree';
import { searchTextOf, tasksById } from '../core/task-index';

export type Section = 'tasks' | 'archives' | 'sessions';

export interface SectionTasks {
  tasks: Task[];                    // in document order
  archived: boolean;                // which side of the archive line
  byId: ReadonlyMap<string, Task>;  // every task, to find parents
  childrenOf: Map<string, Task[]>;  // children among the section's tasks, in sibling order
}

/** Archived tasks in the archives, the others everywhere else (the sessions page draws no view). */
export function sectionTasksOf(all: readonly Task[], section: Section): SectionTasks {
  const archived = section === 'archives';
  const tasks = all.filter((t) => t.archived === archived);
  return { tasks, archived, byId: tasksById(all), childrenOf: childrenByParent(tasks) };
}

/** The search text trimmed and lower-cased; empty means no search. */
export function searchQuery(search: string): string {
  return search.trim().toLowerCase();
}

/**
 * Without a search: the section's roots (no parent, or a parent outside the section), of the
 * filtered group when one is set. With a search: every task of the section, of any depth, whose
 * title or description contains the query, of the filtered group when one is set.
 */
export function visibleTasksOf(section: SectionTasks, query: string, groupFilter: string | null): Task[] {
  return section.tasks.filter((task) => {
    if (groupFilter !== null && task.groupId !== groupFilter) return false;
    if (!query) return isSectionRoot(task, section);
    const text = searchTextOf(task);
    return text.title.includes(query) || text.description.includes(query);
  });
}

/** No parent, or a parent that is missing or on the other side of the archive line. */
function isSectionRoot(task: Task, section: SectionTasks): boolean {
  if (task.parentId === null) return true;
  const parent = section.byId.get(task.parentId);
  return parent === undefined || parent.archived !== section.archived;
}
