// Tests of the popovers' counts.
import { describe, expect, it } from 'vitest';
import { filterByTitle, inProgressTasks, scopeEntryCount, subSessionCounts } from './popover-counts';
import { session, task } from './test-fixtures';

describe('popover counts', () => {
  it('counts sessions with general points for the top-level task and sub-session entries for a sub-task', () => {
    const child = task('C', { parentId: 'R' });
    const root = task('R', {
      sessions: [
        session('2025-01-01T00:00:00.000Z', ['a']),
        session(
          '2025-01-02T00:00:00.000Z',
          ['b'],
          [
            { taskId: 'C', points: ['x'] },
            { taskId: 'C', points: ['y'] },
          ],
        ),
        session('2025-01-03T00:00:00.000Z', [], [{ taskId: 'C', points: ['z'] }]),
      ],
    });
    const counts = subSessionCounts(root);
    expect(scopeEntryCount(root, root, counts)).toBe(2);
    expect(scopeEntryCount(child, root, counts)).toBe(3);
    expect(scopeEntryCount(task('D', { parentId: 'R' }), root, counts)).toBe(0);
  });

  it('lists the active tasks in progress at any level and filters them by title', () => {
    const tasks = [
      task('A', { status: 'inprogress', title: 'Site Web' }),
      task('B', { status: 'inprogress', archived: true }),
      task('C', { status: 'inprogress', parentId: 'A', title: 'Maquettes web' }),
      task('D', { status: 'done' }),
    ];
    const running = inProgressTasks(tasks);
    expect(running.map((t) => t.id)).toEqual(['A', 'C']);
    expect(filterByTitle(running, '  WEB ').map((t) => t.id)).toEqual(['A', 'C']);
    expect(filterByTitle(running, 'maq').map((t) => t.id)).toEqual(['C']);
    expect(filterByTitle(running, '   ')).toBe(running);
    expect(filterByTitle(running, 'rien')).toEqual([]);
  });
});
