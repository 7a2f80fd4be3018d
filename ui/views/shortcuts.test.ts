// @vitest-environment jsdom
// Tests of the keyboard shortcuts.
import { describe, expect, it } from 'vitest';
import { shortcutFor, type Shortcut } from './shortcuts';

function target(html: string): EventTarget {
  const holder = document.createElement('div');
  holder.innerHTML = html;
  return holder.firstElementChild!;
}
const body = () => document.body;

describe('global shortcuts', () => {
  it.each<[string, Partial<KeyboardEvent>, Shortcut | null]>([
    ['Escape', { key: 'Escape' }, 'escape'],
    ['Escape with modifiers', { key: 'Escape', ctrlKey: true, shiftKey: true }, 'escape'],
    ['Ctrl+Z', { key: 'z', ctrlKey: true }, 'undo'],
    ['Ctrl+Z with caps lock', { key: 'Z', ctrlKey: true }, 'undo'],
    ['Ctrl+Shift+Z', { key: 'Z', ctrlKey: true, shiftKey: true }, 'redo'],
    ['Ctrl+Y', { key: 'y', ctrlKey: true }, 'redo'],
    ['Meta+Z is not undo', { key: 'z', metaKey: true }, null],
    ['c', { key: 'c' }, 'create'],
    ['C', { key: 'C', shiftKey: true }, 'create'],
    ['Ctrl+C is copy', { key: 'c', ctrlKey: true }, null],
    ['Alt+C', { key: 'c', altKey: true }, null],
    ['/', { key: '/' }, 'search'],
    ['Meta+/', { key: '/', metaKey: true }, null],
    ['? (typed with Shift)', { key: '?', shiftKey: true }, 'help'],
    ['Ctrl+?', { key: '?', ctrlKey: true, shiftKey: true }, null],
    ['another letter', { key: 'x' }, null],
  ])('%s', (_name, keys, expected) => {
    const event = { key: '', ctrlKey: false, shiftKey: false, altKey: false, metaKey: false, target: body(), ...keys };
    expect(shortcutFor(event, false)).toBe(expected);
    expect(shortcutFor(event, true)).toBeNull();
  });

  it.each([
    ['<input type="text">', true],
    ['<input type="search">', true],
    ['<input type="date">', true],
    ['<textarea></textarea>', true],
    ['<select><option>a</option></select>', true],
    ['<button role="combobox" aria-expanded="true">Statut</button>', true], // a themed drop-down list, open
    ['<button role="combobox" aria-expanded="false">Statut</button>', false], // closed: a button
    ['<input role="combobox" aria-expanded="true">', true], // the filter field of a list
    ['<input type="checkbox">', false],
    ['<button>b</button>', false],
  ])('keys aimed at %s ignored=%s', (html, ignored) => {
    for (const key of ['Escape', 'c', '/', '?']) {
      const event = { key, ctrlKey: false, shiftKey: false, altKey: false, metaKey: false, target: target(html) };
      expect(shortcutFor(event, false) === null).toBe(ignored);
    }
  });
});
