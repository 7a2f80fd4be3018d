// Which tasks the current section shows: the section's partition of the tree, its roots, the
// search and the group filter.
import type { Task } from '../core/document';
import { searchTextOf, taskIndex, type SectionTasks } from '../core/task-index';

export type Section = 'tasks' | 'archives' | 'sessions';
export type { SectionTasks };

// Archived tasks in the archives, the others everywhere else (the sessions page draws no view).
export function sectionTasksOf(all: readonly Task[], section: Section): SectionTasks {
  const index = taskIndex(all);
  return section === 'archives' ? index.archived : index.active;
}

// The search text trimmed and lower-cased; empty means no search.
export function searchQuery(search: string): string {
  return search.trim().toLowerCase();
}

// Without a search: the section's roots (no parent, or a parent outside the section), of the
// filtered group when one is set. With a search: every task of the section, of any depth, whose
// title or description contains the query, of the filtered group when one is set.
export function visibleTasksOf(section: SectionTasks, query: string, groupFilter: string | null): Task[] {
  if (!query)
    return groupFilter === null ? section.roots : section.roots.filter((task) => task.groupId === groupFilter);
  return section.tasks.filter((task) => (groupFilter === null || task.groupId === groupFilter) && matches(task, query));
}

// The lower-cased title or description contains the query (plain substring, no accent folding).
export function matches(task: Task, query: string): boolean {
  const text = searchTextOf(task);
  return text.title.includes(query) || text.description.includes(query);
}

export interface VisibleTasks {
  section: SectionTasks;
  query: string;
  groupFilter: string | null;
  tasks: Task[];
}

// The visible tasks, narrowed from the last answer when only the query changed and it still holds the
// last query (a key stroke typed onto the search): whatever matches it matched the last one too.
export function visibleAfter(
  last: VisibleTasks | undefined,
  section: SectionTasks,
  query: string,
  groupFilter: string | null,
): VisibleTasks {
  if (last && last.section === section && last.groupFilter === groupFilter) {
    if (last.query === query) return last;
    if (last.query !== '' && query.includes(last.query)) {
      return { section, query, groupFilter, tasks: last.tasks.filter((task) => matches(task, query)) };
    }
  }
  return { section, query, groupFilter, tasks: visibleTasksOf(section, query, groupFilter) };
}
