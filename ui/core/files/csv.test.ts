// Tests of the CSV exports.
import { describe, expect, it } from 'vitest';
import { buildCsvExports } from './csv';
import { makeDocument, makeSession, makeTask } from '../test-fixtures';

const at = new Date(2025, 2, 3, 9, 5);
const local = (...fields: number[]) =>
  new Date(fields[0], fields[1] - 1, fields[2], fields[3], fields[4], fields[5] ?? 0).toISOString();

describe('CSV exports', () => {
  it('writes an empty document as the BOM and the header rows without a final line break', () => {
    const [tasks, sessions] = buildCsvExports(makeDocument([]), at);
    expect(tasks).toEqual({
      name: 'Velmora-taches-2025-03-03-0905.csv',
      text: '\uFEFF"ID";"Tâche parente";"Titre";"Description";"Groupe";"Statut";"Importance";"Début";"Fin";"Archivée";"Créée le";"Modifiée le"',
    });
    expect(sessions).toEqual({
      name: 'Velmora-sessions-2025-03-03-0905.csv',
      text: '\uFEFF"Date";"Heure";"Tâche";"Sous-tâche";"Point réalisé"',
    });
    expect(new TextEncoder().encode(tasks.text).slice(0, 3)).toEqual(new Uint8Array([0xef, 0xbb, 0xbf]));
  });

  it('writes the task rows exactly', () => {
    const document = makeDocument(
      [
        makeTask('A1B2C3', null, {
          title: 'Dire "oui"; vite',
          description: 'deux\nlignes',
          groupId: 'g',
          status: 'inprogress',
          importance: 5,
          startDate: '2025-03-01',
          createdAt: local(2025, 3, 1, 8, 4, 9),
          updatedAt: local(2025, 12, 31, 23, 59, 58),
        }),
        makeTask('D4E5F6', 'A1B2C3', {
          title: 'Sous',
          status: 'later' as never,
          archived: true,
          endDate: '2025-04-01',
          groupId: 'gone',
          createdAt: local(2025, 1, 2, 0, 0),
          updatedAt: local(2025, 1, 2, 0, 0),
        }),
        makeTask('ORPHAN', 'MISSING', {
          title: 'Orpheline',
          status: 'done',
          importance: 1,
          createdAt: local(2025, 1, 2, 0, 0),
          updatedAt: local(2025, 1, 2, 0, 0),
        }),
      ],
      { groups: [{ id: 'g', name: 'Site web', color: '#0C66E4' }] },
    );
    const rows = buildCsvExports(document, at)[0].text.slice(1).split('\r\n');
    expect(rows.slice(1)).toEqual([
      '"A1B2C3";"";"Dire ""oui""; vite";"deux\nlignes";"Site web";"En cours";"5";"2025-03-01";"";"Non";"01/03/2025 08:04:09";"31/12/2025 23:59:58"',
      '"D4E5F6";"Dire ""oui""; vite";"Sous";"";"";"";"3";"";"2025-04-01";"Oui";"02/01/2025 00:00:00";"02/01/2025 00:00:00"',
      '"ORPHAN";"MISSING";"Orpheline";"";"";"Terminé";"1";"";"";"Non";"02/01/2025 00:00:00";"02/01/2025 00:00:00"',
    ]);
  });

  it('writes one row per point, general points first, in local time', () => {
    const top = makeTask('T', null, {
      title: 'Projet',
      sessions: [
        makeSession('s1', local(2025, 3, 3, 9, 5), ['un', 'deux'], [['S', ['a', 'b', 'c']]]),
        makeSession('s2', local(2025, 3, 4, 23, 30), [], [['GONE', ['perdu']]]),
        makeSession('s3', local(2025, 3, 5, 10, 0), []),
      ],
    });
    const text = buildCsvExports(makeDocument([top, makeTask('S', 'T', { title: 'Sous-tâche S' })]), at)[1].text;
    expect(text).toBe(
      '\uFEFF"Date";"Heure";"Tâche";"Sous-tâche";"Point réalisé"\r\n' +
        '"03/03/2025";"09:05";"Projet";"";"un"\r\n' +
        '"03/03/2025";"09:05";"Projet";"";"deux"\r\n' +
        '"03/03/2025";"09:05";"Projet";"Sous-tâche S";"a"\r\n' +
        '"03/03/2025";"09:05";"Projet";"Sous-tâche S";"b"\r\n' +
        '"03/03/2025";"09:05";"Projet";"Sous-tâche S";"c"\r\n' +
        '"04/03/2025";"23:30";"Projet";"";"perdu"',
    );
  });
});
