// Tests of the words a new task's title says its dates, importance and group with.
import { describe, expect, it } from 'vitest';
import type { Group } from '../document/document';
import { captureTitle } from './title-capture';

const TODAY = '2026-01-12'; // a Monday
const groups: Group[] = [
  { id: 'g-maison', name: 'Maison', color: '#0C66E4' },
  { id: 'g-elan', name: 'Élan', color: '#1F845A' },
  { id: 'g-site', name: 'Site', color: '#E2B203' },
  { id: 'g-site-web', name: 'Site web', color: '#E56910' },
];

describe('words of a new title', () => {
  it.each<
    [string, string, { title: string; start?: string; end?: string; importance?: number; group?: string; line: string }]
  >([
    ['tomorrow', 'Appeler Paul demain', { title: 'Appeler Paul', end: '2026-01-13', line: 'Fin : mardi 13 janvier' }],
    [
      'today, typographic apostrophe',
      'Rapport aujourd’hui',
      { title: 'Rapport', end: '2026-01-12', line: 'Fin : lundi 12 janvier' },
    ],
    [
      'today, capitalised',
      "Aujourd'hui : rapport",
      { title: ': rapport', end: '2026-01-12', line: 'Fin : lundi 12 janvier' },
    ],
    [
      'the day after tomorrow',
      'Courses après-demain',
      { title: 'Courses', end: '2026-01-14', line: 'Fin : mercredi 14 janvier' },
    ],
    [
      'a weekday: the next one',
      'Réunion jeudi',
      { title: 'Réunion', end: '2026-01-15', line: 'Fin : jeudi 15 janvier' },
    ],
    [
      "today's weekday: next week's",
      'Sport Lundi',
      { title: 'Sport', end: '2026-01-19', line: 'Fin : lundi 19 janvier' },
    ],
    ['in 3 days', 'Relancer dans 3 jours', { title: 'Relancer', end: '2026-01-15', line: 'Fin : jeudi 15 janvier' }],
    ['in 2 weeks', 'Bilan dans 2 semaines', { title: 'Bilan', end: '2026-01-26', line: 'Fin : lundi 26 janvier' }],
    ['a day and month', 'Dossier 15/01', { title: 'Dossier', end: '2026-01-15', line: 'Fin : jeudi 15 janvier' }],
    [
      'a day and month passed this year',
      'Vœux 10/01',
      { title: 'Vœux', end: '2027-01-10', line: 'Fin : dimanche 10 janvier 2027' },
    ],
    [
      'a full date',
      'Impôts 15/01/2027',
      { title: 'Impôts', end: '2027-01-15', line: 'Fin : vendredi 15 janvier 2027' },
    ],
    ['a named month', 'Devis 15 janvier', { title: 'Devis', end: '2026-01-15', line: 'Fin : jeudi 15 janvier' }],
    ['the first of a month', 'Loyer 1er mars', { title: 'Loyer', end: '2026-03-01', line: 'Fin : dimanche 1 mars' }],
    ['a month without its accent', 'Congés 3 aout', { title: 'Congés', end: '2026-08-03', line: 'Fin : lundi 3 août' }],
    [
      'a range',
      'Salon du 12/01 au 15/01',
      {
        title: 'Salon',
        start: '2026-01-12',
        end: '2026-01-15',
        line: 'Début : lundi 12 janvier · Fin : jeudi 15 janvier',
      },
    ],
    [
      'a range over the new year',
      'Fêtes du 20/12 au 05/01',
      {
        title: 'Fêtes',
        start: '2026-12-20',
        end: '2027-01-05',
        line: 'Début : dimanche 20 décembre · Fin : mardi 5 janvier 2027',
      },
    ],
    [
      'an importance',
      'Payer la facture !4',
      { title: 'Payer la facture', importance: 4, line: 'Importance : 4 — Haute' },
    ],
    [
      'a group, case and accents ignored',
      'Peindre #maison',
      { title: 'Peindre', group: 'g-maison', line: 'Groupe : Maison' },
    ],
    ['a group without its accent', 'Courir #ELAN', { title: 'Courir', group: 'g-elan', line: 'Groupe : Élan' }],
    [
      'the longest group name',
      'Maquette #Site web',
      { title: 'Maquette', group: 'g-site-web', line: 'Groupe : Site web' },
    ],
    [
      'all three, anywhere',
      'Réviser 15/01 le budget !4 #Maison',
      {
        title: 'Réviser le budget',
        end: '2026-01-15',
        importance: 4,
        group: 'g-maison',
        line: 'Fin : jeudi 15 janvier · Importance : 4 — Haute · Groupe : Maison',
      },
    ],
    [
      'the first date only',
      'Appeler demain ou jeudi',
      { title: 'Appeler ou jeudi', end: '2026-01-13', line: 'Fin : mardi 13 janvier' },
    ],
    ['a group that does not exist', 'Lire #Inconnu', { title: 'Lire #Inconnu', line: '' }],
    ['a word inside another', 'Les demaines lundis', { title: 'Les demaines lundis', line: '' }],
    ['still being typed', 'Relancer dans 3 jo', { title: 'Relancer dans 3 jo', line: '' }],
    ['a date still being typed', 'Dossier 15/01/2', { title: 'Dossier 15/01/2', line: '' }],
    ['no such day', 'Dossier 31/02', { title: 'Dossier 31/02', line: '' }],
    ['no such importance', 'Urgent !6 a!4', { title: 'Urgent !6 a!4', line: '' }],
    [
      'a range whose end comes round in the next year',
      'Stage du 15/01 au 12/01',
      {
        title: 'Stage',
        start: '2026-01-15',
        end: '2027-01-12',
        line: 'Début : jeudi 15 janvier · Fin : mardi 12 janvier 2027',
      },
    ],
    [
      'a range ending before it starts, read as its first date',
      'Stage du 15/01/2026 au 12/01/2026',
      { title: 'Stage du au 12/01/2026', end: '2026-01-15', line: 'Fin : jeudi 15 janvier' },
    ],
  ])('%s', (_name, typed, expected) => {
    const read = captureTitle(typed, TODAY, groups);
    expect(read.title).toBe(expected.title);
    expect(read.startDate).toBe(expected.start);
    expect(read.endDate).toBe(expected.end);
    expect(read.importance).toBe(expected.importance);
    expect(read.groupId).toBe(expected.group);
    expect(read.chips.map((chip) => chip.label).join(' · ')).toBe(expected.line);
  });

  it('keeps as text the words the user keeps, and reads the next ones instead', () => {
    const read = captureTitle('Appeler demain ou jeudi !2 #Maison', TODAY, groups, new Set(['demain', '#maison']));
    expect(read.title).toBe('Appeler demain ou #Maison');
    expect(read.endDate).toBe('2026-01-15');
    expect(read.groupId).toBeUndefined();
    expect(read.chips.map((chip) => chip.word)).toEqual(['jeudi', '!2']);
  });

  it('reads the 29th of February in the next year that has it', () => {
    expect(captureTitle('Bissextile 29/02', TODAY, groups).endDate).toBe('2028-02-29');
  });
});
