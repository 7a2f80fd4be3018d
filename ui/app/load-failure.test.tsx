// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { showLoadFailure, unwritableFolder } from './load-failure';

const prefix = 'Impossible de charger les données : ';

describe('the load failure page', () => {
  it.each([
    [
      'a data folder',
      'Impossible de créer /usr/lib/velmora/data : Permission denied (os error 13)',
      '/usr/lib/velmora/data',
    ],
    [
      'a path holding " : "',
      'Impossible de créer /home/léa/a : b/velmora : Not a directory (os error 20)',
      '/home/léa/a : b/velmora',
    ],
    ['a document that is not JSON', "SyntaxError: JSON Parse error: Expected '}'", null],
    ['no home folder', 'Dossier personnel introuvable', null],
    ['a failure without its reason', 'Impossible de créer /x', null],
  ])('names the folder of %s', (_case, failure, folder) => {
    expect(unwritableFolder(prefix + failure)).toBe(folder);
  });

  it('replaces the page with the failure, then the folder to copy and what to do', () => {
    document.body.innerHTML = '<div id="root"></div>';
    const message = prefix + 'Impossible de créer /srv/velmora/data : Read-only file system (os error 30)';
    showLoadFailure(message);
    expect(document.getElementById('root')).toBeNull();
    expect(document.body.textContent!.startsWith(message)).toBe(true);
    const path = document.querySelector<HTMLInputElement>('input.load-failure-path')!;
    expect(path.value).toBe('/srv/velmora/data');
    expect(path.readOnly).toBe(true);
    expect(document.activeElement).toBe(path);
    expect(document.querySelector('label')!.textContent).toContain('Dossier des données');
    expect(document.querySelector('.load-failure-help')!.textContent).toContain('relancez Velmora');
  });

  it('shows any other failure alone', () => {
    showLoadFailure(prefix + 'stream did not contain valid UTF-8');
    expect(document.body.textContent).toBe(prefix + 'stream did not contain valid UTF-8');
    expect(document.querySelector('input')).toBeNull();
  });
});
