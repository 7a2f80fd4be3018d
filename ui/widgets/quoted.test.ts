// Guillemets kept with their words, the text unchanged.
import { describe, expect, it } from 'vitest';
import { quotedParts } from './quoted';

const bound = (text: string) =>
  quotedParts(text)
    .filter((p) => p.bound)
    .map((p) => p.text);

describe('guillemets bound to their words', () => {
  it.each([
    ['Les fichiers exportés sont enregistrés dans le dossier des données, sous « Exports ».', ['« Exports ».']],
    ['Les tâches de ce groupe deviendront « sans groupe ».', ['« sans', 'groupe ».']],
    ['Supprimer « Préparer le salon » ?', ['« Préparer', 'salon » ?']],
    ['Garder « demain » dans le titre', ['« demain »']],
    ['Aucun guillemet ici.', []],
  ])('%s', (text, expected) => {
    expect(bound(text)).toEqual(expected);
    expect(
      quotedParts(text)
        .map((p) => p.text)
        .join(''),
    ).toBe(text);
  });
});
