// The page's font lists in the real program: only the theme's families that this system has, then the
// generic family, so that the web process never searches for the others before it draws.
import { execFileSync } from 'node:child_process';
import { afterAll, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';

afterAll(closeAllApps);

const installed = new Set(
  execFileSync('fc-list', [':', 'family'], { encoding: 'utf8' })
    .split('\n')
    .flatMap((line) => line.split(','))
    .map((name) => name.trim().toLowerCase()),
);

describe('the theme fonts in the program', () => {
  it('names only installed families, in the theme order, and ends with the generic family', async () => {
    const app = await App.start();
    const lists = await app.execute<string[]>(`
      const style = getComputedStyle(document.documentElement);
      return [style.getPropertyValue('--ui-font'), style.getPropertyValue('--mono-font'), getComputedStyle(document.body).fontFamily];`);
    const families = (list: string) => list.split(',').map((name) => name.trim().replace(/^'|'$/g, ''));
    const [text, mono, body] = lists;
    expect(families(text).at(-1)).toBe('sans-serif');
    expect(families(mono).at(-1)).toBe('monospace');
    for (const name of [...families(text).slice(0, -1), ...families(mono).slice(0, -1)])
      expect(installed).toContain(name.toLowerCase());
    const theme = ['Segoe UI', 'Roboto', 'Noto Sans', 'Ubuntu', 'Helvetica Neue'];
    expect(families(text).slice(0, -1)).toEqual(theme.filter((name) => installed.has(name.toLowerCase())));
    expect(families(body)).toEqual(families(text));
    await app.close();
  });
});
