// Search over a section's tasks: the query, each task's search text, the matching, and a search typed
// further narrowed from the last answer. The texts are carried from one section to the next, so that a
// search after a change lower-cases only the records it rebuilt.
import type { Task } from '../document/document';
import type { Derivation } from './derivation';
import { rebuiltInList } from './task-index';

// The search text trimmed and lower-cased; empty means no search.
export function searchQuery(search: string): string {
  return search.trim().toLowerCase();
}

export interface SearchText {
  title: string;
  description: string;
}

// The lower-cased title or description contains the query (plain substring, no accent folding).
export const textMatches = (text: SearchText, query: string) =>
  text.title.includes(query) || text.description.includes(query);

// The search texts of the section's tasks in the same order, for the last section searched: every
// query over the same tasks is one scan of these strings. The next section takes the texts of the last
// one and makes those of the records the task index says were rebuilt; when it cannot say, each record
// found at the same place keeps its text.
let lastTexts: { tasks: readonly Task[]; texts: SearchText[] } | undefined;

// Also made ahead, while nothing else runs, so that the first key stroke finds them.
export function sectionTexts(tasks: readonly Task[]): SearchText[] {
  if (lastTexts?.tasks === tasks) return lastTexts.texts;
  const before = lastTexts;
  const rebuilt = before && rebuiltInList(before.tasks, tasks);
  let texts: SearchText[];
  if (rebuilt) {
    texts = before.texts.slice();
    for (const { at, after } of rebuilt) texts[at] = searchText(after);
  } else {
    texts = tasks.map((task, i) => (before?.tasks[i] === task ? before.texts[i] : searchText(task)));
  }
  lastTexts = { tasks, texts };
  return texts;
}

function searchText(task: Task): SearchText {
  return { title: String(task.title ?? '').toLowerCase(), description: String(task.description ?? '').toLowerCase() };
}

export const searchTextsDerivation: Derivation<readonly Task[], SearchText[]> = {
  name: 'search texts',
  fromNothing: (tasks) => tasks.map(searchText),
  carried: sectionTexts,
};

export interface Found {
  tasks: Task[];
  texts: readonly SearchText[]; // the search texts of `tasks`, in the same order
}

// The tasks among `all` (of the filtered group when one is set) whose text matches, in their order.
export function searchTasks(all: readonly Task[], query: string, groupFilter: string | null): Found {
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

// The matches of a query that holds the last one, taken from the last matches: whatever matches it matched
// the last one too. When every task still matches, the same arrays: the views see no change and draw
// nothing again.
export function narrowSearch(last: Found, query: string): Found {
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
