// Tests of the board's columns.
import { describe, expect, it } from 'vitest';
import { boardColumns, planCardDrop } from './board-columns';
import { makeTask } from '../../core/test-fixtures';

describe('board columns', () => {
  it('sorts each status column by order, then creation time, and leaves other statuses out', () => {
    const late = makeTask('late', null, { status: 'todo', order: 2 });
    const first = makeTask('first', null, { status: 'todo', order: 0 });
    const tieOld = makeTask('tieOld', null, { status: 'todo', order: 1, createdAt: '2025-01-01T00:00:01.000Z' });
    const tieNew = makeTask('tieNew', null, { status: 'todo', order: 1, createdAt: '2025-01-01T00:00:02.000Z' });
    const doing = makeTask('doing', null, { status: 'inprogress', order: 9 });
    const odd = makeTask('odd', null, { status: 'blocked' as never });
    const columns = boardColumns([late, tieNew, doing, first, tieOld, odd]);
    expect(columns).toEqual({ todo: [first, tieOld, tieNew, late], inprogress: [doing], done: [] });
  });
});

describe('dropping a card on a card', () => {
  // Siblings A(0) B(1) C(2) at the top level, an archived top-level D(3), and S, a sub-task of A.
  const a = makeTask('A', null, { order: 0, status: 'todo' });
  const b = makeTask('B', null, { order: 1, status: 'inprogress' });
  const c = makeTask('C', null, { order: 2, status: 'inprogress' });
  const d = makeTask('D', null, { order: 3, status: 'done', archived: true });
  const s = makeTask('S', a.id, { status: 'done' });
  const all = [d, c, b, a, s];

  it.each([
    ['onto the upper half of a card of the same status', c.id, b.id, false, null, [a, c, b, d]],
    ['onto the lower half of the last sibling', a.id, d.id, true, 'done', [b, c, d, a]],
    ['todo onto an inprogress sibling: status and place', a.id, c.id, true, 'inprogress', [b, c, a, d]],
    ['onto a card of another parent: status only', b.id, s.id, false, 'done', null],
    ['a sub-task onto a top-level card of the same status: nothing', s.id, d.id, false, null, null],
    ['onto a task that no longer exists', a.id, 'GONE00', false, null, null],
    ['onto itself', b.id, b.id, true, null, null],
  ])('%s', (_name, dragged, target, after, status, order) => {
    const plan = planCardDrop(all, dragged, target, after);
    expect(plan).toEqual({ status, order: order && order.map((t) => t.id) });
  });
});
