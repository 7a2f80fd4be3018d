// Tests of the example data.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { buildExamples } from './examples';
import { dateFromToday } from '../dates';

describe('buildExamples', () => {
  afterEach(() => vi.useRealTimers());

  it('makes three groups, fourteen tasks and nine sessions with ten sub-sessions', () => {
    const { tasks, groups } = buildExamples([], []);
    expect(groups.map((g) => [g.name, g.color])).toEqual([
      ['Site web', '#0C66E4'],
      ['Communication', '#6E5DC6'],
      ['Produit', '#1F845A'],
    ]);
    expect(tasks).toHaveLength(14);
    const byTitle = new Map(tasks.map((t) => [t.title, t]));
    const tops = tasks.filter((t) => t.parentId === null);
    expect(tops.map((t) => [t.title, t.order, t.sessions.length])).toEqual([
      ['Refonte du site web vitrine', 0, 5],
      ['Organisation du salon professionnel', 1, 3],
      ['Rédaction de la documentation produit', 2, 1],
    ]);
    expect(tasks.flatMap((t) => t.sessions).flatMap((s) => s.subSessions)).toHaveLength(10);
    expect(tasks.map((t) => t.order)).toEqual([0, 0, 1, 0, 2, 1, 0, 1, 0, 2, 2, 0, 1, 2]);
    expect(tasks.filter((t) => t.description !== '').map((t) => t.title)).toEqual(tops.map((t) => t.title));
    const t9 = byTitle.get('Kakémono et affiches')!;
    const t8 = byTitle.get('Supports de communication')!;
    expect([t9.parentId, t8.parentId]).toEqual([t8.id, byTitle.get('Organisation du salon professionnel')!.id]);
    expect([t9.startDate, t9.endDate]).toEqual([dateFromToday(5), dateFromToday(12)]);
    expect(byTitle.get('Menu de navigation responsive')!.parentId).toBe(byTitle.get('Intégration HTML / CSS')!.id);
    const thirdSession = tops[0].sessions[2];
    expect(thirdSession.subSessions.map((s) => [s.taskId, s.points])).toEqual([
      [byTitle.get('Intégration HTML / CSS')!.id, ['Structure HTML des gabarits', 'Grille responsive']],
      [byTitle.get('Menu de navigation responsive')!.id, ['Menu burger animé sur mobile']],
    ]);
    expect(new Set(tasks.map((t) => t.createdAt)).size).toBe(1);
    expect(tasks.every((t) => t.updatedAt === t.createdAt && !t.archived)).toBe(true);
  });

  it('dates the sessions at their local times, today at 08:30 even before 08:30', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2025, 2, 3, 7, 0));
    const [t1] = buildExamples([], []).tasks;
    const today = buildExamples([], []).tasks.find((t) => t.title === 'Rédaction de la documentation produit')!
      .sessions[0];
    expect(new Date(today.date)).toEqual(new Date(2025, 2, 3, 8, 30));
    expect(t1.sessions.map((s) => new Date(s.date).getTime())).toEqual(
      [
        [29, 9, 30],
        [24, 14, 0],
        [15, 10, 15],
        [9, 16, 45],
        [3, 11, 0],
      ].map(([d, h, m]) => new Date(2025, 2, 3 - d, h, m).getTime()),
    );
    expect([t1.startDate, t1.endDate]).toEqual(['2025-02-01', '2025-03-01']);
  });

  it('reuses an existing group of the same name in any case and avoids used IDs', () => {
    const used = Array.from({ length: 5000 }, (_, i) => i.toString(16).toUpperCase().padStart(6, '0'));
    const { tasks, groups } = buildExamples(used, [{ id: 'mine', name: 'SITE WEB', color: '#000000' }]);
    expect(groups.map((g) => g.name)).toEqual(['Communication', 'Produit']);
    expect(tasks.slice(0, 5).every((t) => t.groupId === 'mine')).toBe(true);
    const ids = new Set(tasks.map((t) => t.id));
    expect(ids.size).toBe(14);
    expect(used.some((id) => ids.has(id))).toBe(false);
  });
});
