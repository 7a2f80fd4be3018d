// Which tasks the current section shows: the section's partition of the tree, its roots, the
// search and the group filter.
import type { Task } from '../core/document/document';
import { taskIndex, type SectionTasks } from '../core/derived/task-index';
import { narrowSearch, searchTasks, type SearchText } from '../core/derived/search';

export type Section = 'tasks' | 'today' | 'archives' | 'sessions';
export type { SectionTasks };

// Archived tasks in the archives, the others everywhere else (the sessions page draws no view, the page of the
// day picks its own).
export function sectionTasksOf(all: readonly Task[], section: Section): SectionTasks {
  const index = taskIndex(all);
  return section === 'archives' ? index.archived : index.active;
}

// Without a search: the section's roots (no parent, or a parent outside the section), of the
// filtered group when one is set. With a search: every task of the section, of any depth, whose
// title or description contains the query, of the filtered group when one is set.
export function visibleTasksOf(section: SectionTasks, query: string, groupFilter: string | null): Task[] {
  if (!query)
    return groupFilter === null ? section.roots : section.roots.filter((task) => task.groupId === groupFilter);
  return searchTasks(section.tasks, query, groupFilter).tasks;
}

export interface VisibleTasks {
  section: SectionTasks;
  query: string;
  groupFilter: string | null;
  tasks: Task[];
  texts: readonly SearchText[]; // with a search, the search texts of `tasks`, in the same order
}

// The visible tasks, narrowed from the last answer when only the query changed and it still holds the
// last query (a key stroke typed onto the search).
export function visibleAfter(
  last: VisibleTasks | undefined,
  section: SectionTasks,
  query: string,
  groupFilter: string | null,
): VisibleTasks {
  if (last && last.section === section && last.groupFilter === groupFilter) {
    if (last.query === query) return last;
    if (last.query !== '' && query.includes(last.query))
      return { section, query, groupFilter, ...narrowSearch(last, query) };
  }
  if (!query) return { section, query, groupFilter, tasks: visibleTasksOf(section, query, groupFilter), texts: [] };
  return { section, query, groupFilter, ...searchTasks(section.tasks, query, groupFilter) };
}
