// Tests of the popovers' counts.
import { describe, expect, it } from 'vitest';
import { filterByTitle, inProgressTasks, scopeEntryCount, subSessionCounts } from './popover-counts';
import { makeSession, makeTask } from '../../core/test-fixtures';

describe('popover counts', () => {
  it('counts sessions with general points for the top-level task and sub-session entries for a sub-task', () => {
    const child = makeTask('C', 'R');
    const root = makeTask('R', null, {
      sessions: [
        makeSession('s1', '2025-01-01T00:00:00.000Z', ['a']),
        makeSession(
          's2',
          '2025-01-02T00:00:00.000Z',
          ['b'],
          [
            ['C', ['x']],
            ['C', ['y']],
          ],
        ),
        makeSession('s3', '2025-01-03T00:00:00.000Z', [], [['C', ['z']]]),
      ],
    });
    const counts = subSessionCounts(root);
    expect(scopeEntryCount(root, root, counts)).toBe(2);
    expect(scopeEntryCount(child, root, counts)).toBe(3);
    expect(scopeEntryCount(makeTask('D', 'R'), root, counts)).toBe(0);
  });

  it('lists the active tasks in progress at any level and filters them by title', () => {
    const tasks = [
      makeTask('A', null, { status: 'inprogress', title: 'Site Web' }),
      makeTask('B', null, { status: 'inprogress', archived: true }),
      makeTask('C', 'A', { status: 'inprogress', title: 'Maquettes web' }),
      makeTask('D', null, { status: 'done' }),
    ];
    const running = inProgressTasks(tasks);
    expect(running.map((t) => t.id)).toEqual(['A', 'C']);
    expect(filterByTitle(running, '  WEB ').map((t) => t.id)).toEqual(['A', 'C']);
    expect(filterByTitle(running, 'maq').map((t) => t.id)).toEqual(['C']);
    expect(filterByTitle(running, '   ')).toBe(running);
    expect(filterByTitle(running, 'rien')).toEqual([]);
  });
});
