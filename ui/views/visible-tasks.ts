// Which tasks the current section shows: the section's partition of the tree, its roots, the
// search and the group filter.
import type { Task } from '../core/document/document';
import { taskIndex, type SectionTasks } from '../core/derived/task-index';

export type Section = 'tasks' | 'today' | 'archives' | 'sessions';
export type { SectionTasks };

// Archived tasks in the archives, the others everywhere else (the sessions page draws no view, the page of the
// day picks its own).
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
  return searched(section, query, groupFilter).tasks;
}

type SearchText = ReturnType<typeof searchText>;

// The lower-cased title or description contains the query (plain substring, no accent folding).
const textMatches = (text: SearchText, query: string) => text.title.includes(query) || text.description.includes(query);

// The search texts of the section's tasks in the same order, for the last section searched: every
// query over the same tasks is one scan of these strings. The next section takes the text of each record
// found at the same place again, so a search after a change lower-cases only the records it rebuilt.
let lastTexts: { tasks: readonly Task[]; texts: SearchText[] } | undefined;

// Also made ahead, while nothing else runs, so that the first key stroke finds them.
export function sectionTexts(tasks: readonly Task[]): SearchText[] {
  if (lastTexts?.tasks === tasks) return lastTexts.texts;
  const before = lastTexts;
  const texts = tasks.map((task, i) => (before?.tasks[i] === task ? before.texts[i] : searchText(task)));
  lastTexts = { tasks, texts };
  return texts;
}

function searchText(task: Task) {
  return { title: String(task.title ?? '').toLowerCase(), description: String(task.description ?? '').toLowerCase() };
}

function searched(section: SectionTasks, query: string, groupFilter: string | null) {
  const all = section.tasks;
  const texts = sectionTexts(all);
  const found: Task[] = [];
  const foundTexts: SearchText[] = [];
  for (let i = 0; i < all.length; i++) {
    const task = all[i];
    if ((groupFilter === null || task.groupId === groupFilter) && textMatches(texts[i], query)) {
      found.push(task);
      foundTexts.push(texts[i]);
    }
  }
  return { tasks: found, texts: foundTexts };
}

export interface VisibleTasks {
  section: SectionTasks;
  query: string;
  groupFilter: string | null;
  tasks: Task[];
  texts: readonly SearchText[]; // with a search, the search texts of `tasks`, in the same order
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
    if (last.query !== '' && query.includes(last.query))
      return { section, query, groupFilter, ...narrowed(last, query) };
  }
  if (!query) return { section, query, groupFilter, tasks: visibleTasksOf(section, query, groupFilter), texts: [] };
  return { section, query, groupFilter, ...searched(section, query, groupFilter) };
}

// When every task still matches, the same arrays: the views see no change and draw nothing again.
function narrowed(last: VisibleTasks, query: string) {
  const all = last.texts;
  let first = 0;
  while (first < all.length && textMatches(all[first], query)) first++;
  if (first === all.length) return { tasks: last.tasks, texts: last.texts };
  const tasks = last.tasks.slice(0, first);
  const texts = all.slice(0, first);
  for (let i = first + 1; i < all.length; i++) {
    if (!textMatches(all[i], query)) continue;
    tasks.push(last.tasks[i]);
    texts.push(all[i]);
  }
  return { tasks, texts };
}
