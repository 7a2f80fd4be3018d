// Tests of the content area's view and title.
import { describe, expect, it } from 'vitest';
import { pageTitle, viewShown } from './content';

describe('view and title of the content area', () => {
  it.each([
    ['tasks', 'board', 'board'],
    ['tasks', 'timeline', 'timeline'],
    ['archives', 'board', 'list'], // the archives always use the list
    ['tasks', 'kanban', 'list'], // a stored value that names no view
    ['tasks', 'toString', 'list'], // not even an inherited member
  ] as const)('%s with last view %s shows %s', (section, lastView, view) => {
    expect(viewShown(section, lastView)).toBe(view);
  });

  it.each([
    ['archives', { id: 'g', name: 'Maison', color: '#000' }, 'Archives'],
    ['tasks', { id: 'g', name: 'Maison', color: '#000' }, 'Maison'],
    ['tasks', undefined, 'Tâches'], // no filter, or a filter on a deleted group
  ] as const)('%s with filter group %o is titled %s', (section, group, title) => {
    expect(pageTitle(section, group)).toBe(title);
  });
});
