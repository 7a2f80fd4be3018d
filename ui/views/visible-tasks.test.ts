// Tests of which tasks each section and search shows.
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { makeSession, makeTask } from '../core/test-fixtures';
import { sidebarCounts } from '../app/bars/sidebar-counts';
import { sectionTasksOf, visibleAfter, visibleTasksOf, type Section, type VisibleTasks } from './visible-tasks';
import { searchQuery } from '../core/derived/search';

// A (group g1) > A1 (g2) > A11; B (g2, archived) > B1 (not archived); C (archived) > C1 (archived);
// O has a parent that does not exist.
const tasks = [
  makeTask('A', null, {
    groupId: 'g1',
    title: 'Préparer le salon',
    sessions: [makeSession('s1', '2026-01-01T00:00:00.000Z', ['x'])],
  }),
  makeTask('A1', 'A', { groupId: 'g2', title: 'Réserver le stand', description: 'Contacter Lyon' }),
  makeTask('A11', 'A1', { title: 'Payer' }),
  makeTask('B', null, {
    groupId: 'g2',
    archived: true,
    title: 'Ancien projet',
    sessions: [
      makeSession('s2', '2026-01-01T00:00:00.000Z', ['y']),
      makeSession('s3', '2026-01-02T00:00:00.000Z', ['z']),
    ],
  }),
  makeTask('B1', 'B', { groupId: 'g2', title: 'Sous-tâche restée active' }),
  makeTask('C', null, { archived: true, title: 'Archivé' }),
  makeTask('C1', 'C', { archived: true, title: 'Archivé aussi' }),
  makeTask('O', 'GONE', { title: 'Orpheline' }),
];

const ids = (list: { id: string }[]) => list.map((t) => t.id);

describe('visible tasks', () => {
  it.each<[string, Section, string, string | null, string[]]>([
    ['tasks: roots of the active partition', 'tasks', '', null, ['A', 'B1', 'O']],
    ['archives: roots of the archived partition', 'archives', '', null, ['B', 'C']],
    ['sessions use the active partition', 'sessions', '', null, ['A', 'B1', 'O']],
    ['spaces only are no search', 'tasks', '   ', null, ['A', 'B1', 'O']],
    ['group filter tests roots only', 'tasks', '', 'g2', ['B1']],
    ['group filter hides a root of another group with its g2 sub-task', 'tasks', '', 'g1', ['A']],
    ['search reaches sub-tasks of any depth', 'tasks', 'payer', null, ['A11']],
    ['search reads the description, case-insensitively', 'tasks', '  LYON ', null, ['A1']],
    ['search with a group filter tests each task’s own group', 'tasks', 'r', 'g2', ['A1', 'B1']],
    ['no accent folding', 'tasks', 'preparer', null, []],
    ['search stays in its partition', 'archives', 'archivé', null, ['C', 'C1']],
  ])('%s', (_name, section, search, groupFilter, expected) => {
    expect(ids(visibleTasksOf(sectionTasksOf(tasks, section), searchQuery(search), groupFilter))).toEqual(expected);
  });

  it('builds the children map from the section’s tasks, not the visible ones', () => {
    const section = sectionTasksOf(tasks, 'tasks');
    expect(ids(section.childrenOf.get('A') ?? [])).toEqual(['A1']);
    expect(section.childrenOf.has('B')).toBe(true); // B1's parent is archived, the entry is harmless
    expect(sectionTasksOf(tasks, 'archives').childrenOf.get('B')).toBeUndefined();
  });
});

// Key strokes narrow the last answer and reuse the search texts of the section: after any run of
// strokes, erasures, filter and section changes and edits of the tasks, the answer is the one found
// from nothing.
describe('visible tasks carried from stroke to stroke', () => {
  const stepArb = fc.oneof(
    fc.record({ kind: fc.constant('type' as const), text: fc.constantFrom('r', 'é', 'e', ' ', 'A', 'lyon', 'ss') }),
    fc.record({ kind: fc.constant('erase' as const), count: fc.integer({ min: 1, max: 3 }) }),
    fc.record({ kind: fc.constant('filter' as const), group: fc.constantFrom(null, 'g1', 'g2') }),
    fc.record({ kind: fc.constant('section' as const), section: fc.constantFrom<Section>('tasks', 'archives') }),
    fc.record({
      kind: fc.constant('retitle' as const),
      at: fc.nat(tasks.length - 1),
      title: fc.constantFrom('Rêve', 'lyon', 'x'),
    }),
  );
  it('gives what a search from nothing gives', () => {
    fc.assert(
      fc.property(fc.array(stepArb, { maxLength: 30 }), (steps) => {
        let all = tasks;
        let search = '';
        let group: string | null = null;
        let section: Section = 'tasks';
        let last: VisibleTasks | undefined;
        for (const step of steps) {
          if (step.kind === 'type') search += step.text;
          else if (step.kind === 'erase') search = search.slice(0, -step.count);
          else if (step.kind === 'filter') group = step.group;
          else if (step.kind === 'section') section = step.section;
          else all = all.map((t, i) => (i === step.at ? { ...t, title: step.title } : t));
          last = visibleAfter(last, sectionTasksOf(all, section), searchQuery(search), group);
          const want = visibleTasksOf(sectionTasksOf(all, section), searchQuery(search), group);
          expect(ids(last.tasks)).toEqual(ids(want));
          expect(last.tasks.every((t, i) => t === want[i])).toBe(true);
        }
      }),
      { numRuns: 300 },
    );
  });
});

describe('sidebar counts', () => {
  it('counts the heads of each partition, groups on active heads, and every session', () => {
    const counts = sidebarCounts(tasks);
    expect(counts.active).toBe(3); // A, B1 (archived parent), O (missing parent)
    expect(counts.archived).toBe(2); // B, C
    expect(Object.fromEntries(counts.byGroup)).toEqual({ g1: 1, g2: 1 }); // A1 lies under A: not counted
    expect(counts.sessions).toBe(3);
  });

  it('gives 0 for a group set only on sub-tasks of the same partition', () => {
    expect(sidebarCounts([makeTask('P'), makeTask('P1', 'P', { groupId: 'g9' })]).byGroup.get('g9')).toBeUndefined();
  });
});
