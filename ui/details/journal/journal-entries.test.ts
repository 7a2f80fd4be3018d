// Tests of the journal's entries, day groups and statistics.
import { afterEach, describe, expect, it } from 'vitest';
import { dayGroups, defaultTaskFor, headline, historyStats, JournalIndex, type EntryFilter } from './journal-entries';
import { makeSession, makeTask } from '../../core/test-fixtures';

const all: EntryFilter = { rootId: null, scope: null, search: '' };

function fixture() {
  const site = makeTask('A1', null, { title: 'Site web', description: 'Refonte complète' });
  const maquette = makeTask('B1', 'A1', { title: 'Maquettes' });
  const deploy = makeTask('B2', 'A1', { title: 'Déploiement' });
  const compta = makeTask('C1', null, { title: 'Comptabilité', archived: true });
  site.sessions = [
    makeSession('s1', '2025-03-03T09:00:00.000Z', ['Réunion de lancement']),
    makeSession('s2', '2025-03-04T09:00:00.000Z', [], [['B1', ['Écran accueil']]]),
    makeSession(
      's3',
      '2025-03-05T09:00:00.000Z',
      ['Revue'],
      [
        ['B2', ['Serveur prêt']],
        ['GONE', ['x']],
      ],
    ),
  ];
  compta.sessions = [makeSession('s4', '2025-03-04T09:00:00.000Z', ['Bilan annuel'])];
  const tasks = [site, maquette, deploy, compta];
  return { tasks, index: new JournalIndex(tasks), site, compta };
}

const ids = (entries: { session: { id: string } }[]) => entries.map((e) => e.session.id);

describe('JournalIndex', () => {
  it('lists the sessions of every top-level task, archived ones too, newest first and stable on equal dates', () => {
    const { index, site, compta } = fixture();
    expect(ids(index.select(all))).toEqual([
      site.sessions[2].id,
      site.sessions[1].id,
      compta.sessions[0].id,
      site.sessions[0].id,
    ]);
  });

  it('ignores sessions stored on sub-tasks', () => {
    const top = makeTask('T1');
    const sub = makeTask('T2', 'T1', { sessions: [makeSession('s5', '2025-01-01T00:00:00.000Z', ['x'])] });
    expect(new JournalIndex([top, sub]).entries).toEqual([]);
  });

  it('narrows to one task and to a scope', () => {
    const { index, site } = fixture();
    const history = { ...all, rootId: 'A1' };
    expect(ids(index.select(history))).toEqual(site.sessions.map((s) => s.id).reverse());
    // The top-level task as scope keeps the sessions with general points.
    expect(ids(index.select({ ...history, scope: 'A1' }))).toEqual([site.sessions[2].id, site.sessions[0].id]);
    // A sub-task as scope keeps the sessions with a sub-session about it.
    expect(ids(index.select({ ...history, scope: 'B1' }))).toEqual([site.sessions[1].id]);
  });

  it.each([
    ['a task title, any case', 'SITE', 3],
    ['a task description', 'refonte', 3],
    ['a general point', 'lancement', 1],
    ['a point of a sub-session', 'serveur', 1],
    ['the title of a sub-session’s task only', 'maquettes', 1],
    ['white space around the text', '  bilan  ', 1],
    ['nothing', 'introuvable', 0],
    ['only white space: no search', '   ', 4],
  ])('searches %s', (_name, search, count) => {
    expect(fixture().index.select({ ...all, search })).toHaveLength(count);
  });

  it('never matches across two fields', () => {
    const { index } = fixture();
    expect(index.select({ ...all, search: 'web refonte' })).toHaveLength(0);
  });

  it('searches within a history and its scope together', () => {
    const { index } = fixture();
    expect(index.select({ rootId: 'A1', scope: 'A1', search: 'revue' })).toHaveLength(1);
    expect(index.select({ rootId: 'A1', scope: 'B1', search: 'revue' })).toHaveLength(0);
  });
});

describe('dayGroups', () => {
  const zone = process.env.TZ;
  afterEach(() => {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });

  // Two sessions 40 minutes apart on either side of local midnight, wherever the machine is.
  it.each(['Europe/Paris', 'America/New_York', 'Asia/Tokyo'])('splits at local midnight in %s', (timeZone) => {
    process.env.TZ = timeZone;
    const late = makeSession('s6', new Date(2025, 2, 3, 23, 30).toISOString(), ['tard']);
    const early = makeSession('s7', new Date(2025, 2, 4, 0, 10).toISOString(), ['tôt']);
    const alsoEarly = makeSession('s8', new Date(2025, 2, 4, 8, 0).toISOString(), ['matin']);
    const t = makeTask('D1', null, { sessions: [late, early, alsoEarly] });
    const groups = dayGroups(new JournalIndex([t]).select(all));
    expect(groups.map((g) => [g.key, ids(g.items)])).toEqual([
      ['2025-03-04', [alsoEarly.id, early.id]],
      ['2025-03-03', [late.id]],
    ]);
  });

  // The same two instants, 40 minutes apart, fall on one side of midnight or on both, by zone.
  it.each([
    ['Europe/Paris', ['2025-03-04', '2025-03-03']],
    ['America/New_York', ['2025-03-03']],
    ['UTC', ['2025-03-03']],
  ])('groups two fixed instants by the local day in %s', (timeZone, keys) => {
    process.env.TZ = timeZone;
    const t = makeTask('D3', null, {
      sessions: [
        makeSession('s9', '2025-03-03T22:50:00.000Z', ['a']),
        makeSession('s10', '2025-03-03T23:30:00.000Z', ['b']),
      ],
    });
    expect(dayGroups(new JournalIndex([t]).select(all)).map((g) => g.key)).toEqual(keys);
  });

  it('labels a day with its long French date', () => {
    const t = makeTask('D2', null, {
      sessions: [makeSession('s11', new Date(2025, 2, 3, 14, 5).toISOString(), ['x'])],
    });
    expect(dayGroups(new JournalIndex([t]).select(all))[0].label).toBe('lundi 3 mars 2025');
  });
});

describe('historyStats', () => {
  it('counts sessions and every point, and dates the oldest entry', () => {
    const { index, site } = fixture();
    expect(historyStats(index.select({ ...all, rootId: 'A1' }))).toEqual({
      sessions: 3,
      points: 5,
      first: site.sessions[0].date,
    });
    expect(historyStats([])).toEqual({ sessions: 0, points: 0, first: null });
  });
});

describe('defaultTaskFor', () => {
  it('prefers the history, then an active task in progress, then any active top-level task', () => {
    const archived = makeTask('E1', null, { status: 'inprogress', archived: true });
    const sub = makeTask('E2', 'E3', { status: 'inprogress' });
    const first = makeTask('E3');
    const running = makeTask('E4', null, { status: 'inprogress' });
    expect(defaultTaskFor([archived, sub, first, running], null)).toBe(running);
    expect(defaultTaskFor([archived, sub, first], null)).toBe(first);
    expect(defaultTaskFor([archived, sub], null)).toBeNull();
    expect(defaultTaskFor([archived], archived)).toBe(archived);
  });
});

describe('headline', () => {
  it('takes the first general point, else the first point of the first sub-session', () => {
    expect(headline(makeSession('s12', '2025-01-01T00:00:00.000Z', ['a', 'b'], [['X', ['c']]]))).toBe('a');
    expect(headline(makeSession('s13', '2025-01-01T00:00:00.000Z', [], [['X', ['c']]]))).toBe('c');
    expect(headline(makeSession('s14', '2025-01-01T00:00:00.000Z', []))).toBe('');
  });
});
