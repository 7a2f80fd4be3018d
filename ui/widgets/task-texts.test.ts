// Tests of the details panel's texts.
import { describe, expect, it } from 'vitest';
import { archiveTitle, datesInConflict, deleteMessage, sessionCountLabel, sessionHint } from './task-texts';
import { progressPercent } from '../core/derived/subtask-counts';

describe('session count label', () => {
  it.each([
    [0, false, 'Aucune session de travail', 'Créer une session'],
    [1, false, '1 session de travail', "Voir l'historique"],
    [2, false, '2 sessions de travail', "Voir l'historique"],
    [0, true, 'Aucune sous-session', 'Créer une session'],
    [1, true, '1 sous-session', "Voir l'historique"],
    [2, true, '2 sous-sessions', "Voir l'historique"],
    [12, true, '12 sous-sessions', "Voir l'historique"],
  ])('%i for a sub-task=%s reads "%s" with hint "%s"', (n, sub, label, hint) => {
    expect(sessionCountLabel(n, sub)).toBe(label);
    expect(sessionHint(n)).toBe(hint);
  });
});

describe('progress percentage, halves rounded up', () => {
  it.each([
    [0, 3, 0],
    [1, 3, 33],
    [2, 3, 67],
    [3, 3, 100],
    [1, 8, 13],
    [3, 8, 38],
    [5, 8, 63],
    [1, 40, 3],
    [1, 200, 1],
    [1, 6, 17],
    [0, 0, 0],
  ])('%i of %i gives %i', (done, total, pct) => {
    expect(progressPercent(done, total)).toBe(pct);
  });
});

describe('archive and delete texts carry the descendant count', () => {
  it.each([
    [0, 'Archiver'],
    [1, 'Archiver (avec 1 sous-tâche(s))'],
    [3, 'Archiver (avec 3 sous-tâche(s))'],
  ])('archive with %i descendants', (n, text) => expect(archiveTitle(n)).toBe(text));

  const tail =
    " seront définitivement supprimées de l'application. Les dossiers et leurs fichiers sont conservés sur le disque.";
  it.each([
    [false, 0, 'La tâche' + tail],
    [false, 3, 'La tâche et ses 3 sous-tâche(s)' + tail],
    [true, 0, 'La sous-tâche' + tail],
    [true, 2, 'La sous-tâche et ses 2 sous-tâche(s)' + tail],
  ])('delete message for sub-task=%s with %i descendants', (sub, n, text) => expect(deleteMessage(sub, n)).toBe(text));
});

describe('date order', () => {
  it.each([
    ['2026-03-10', '2026-03-09', true],
    ['2026-03-10', '2026-03-10', false],
    ['2026-03-10', '2026-04-01', false],
    ['2025-12-31', '2026-01-01', false],
    [null, '2026-01-01', false],
    ['2026-01-01', null, false],
    [null, null, false],
  ])('start %s, end %s: conflict %s', (start, end, conflict) => expect(datesInConflict(start, end)).toBe(conflict));
});
