// Tests of the parent drop-down's choices and labels.
import { describe, expect, it } from 'vitest';
import { candidateLabel, parentCandidates } from './parent-candidates';
import { makeTask } from '../test-fixtures';

const NBSP = '\u00a0';

describe('parent candidate labels', () => {
  it.each([
    [0, 'Projet'],
    [1, `${NBSP.repeat(3)}↳ Projet`],
    [2, `${NBSP.repeat(6)}↳ Projet`],
  ])('depth %i', (depth, label) => expect(candidateLabel('Projet', depth)).toBe(label));
});

describe('parent candidates', () => {
  // A (B (C (D)), E), F archived (G archived), H
  const tasks = [
    makeTask('A', null, { order: 0 }),
    makeTask('B', 'A', { order: 0 }),
    makeTask('C', 'B'),
    makeTask('D', 'C'),
    makeTask('E', 'A', { order: 1 }),
    makeTask('F', null, { order: 1, archived: true }),
    makeTask('G', 'F', { archived: true }),
    makeTask('H', null, { order: 2 }),
  ];
  const ids = (id: string) => parentCandidates(tasks, id).map((c) => c.id);

  it.each([
    ['B', ['A', 'E', 'H']], // itself and all its descendants are left out
    ['D', ['A', 'B', 'C', 'E', 'H']],
    ['A', ['H']],
    ['G', ['A', 'B', 'C', 'D', 'E', 'H']], // archived tasks are never offered
    ['H', ['A', 'B', 'C', 'D', 'E']],
  ])('for %s', (id, expected) => expect(ids(id)).toEqual(expected));

  it('labels each candidate by its depth in tree order', () => {
    expect(parentCandidates(tasks, 'H').map((c) => c.label)).toEqual([
      'Tâche A',
      `${NBSP.repeat(3)}↳ Tâche B`,
      `${NBSP.repeat(6)}↳ Tâche C`,
      `${NBSP.repeat(9)}↳ Tâche D`,
      `${NBSP.repeat(3)}↳ Tâche E`,
    ]);
  });
});
