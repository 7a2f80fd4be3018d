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
    ['Ctrl+1', { key: '1', code: 'Digit1', ctrlKey: true }, 'view-list'],
    ['Ctrl+2 where the digit row types "é"', { key: 'é', code: 'Digit2', ctrlKey: true }, 'view-board'],
    ['Ctrl+3 on the keypad', { key: '3', code: 'Numpad3', ctrlKey: true }, 'view-groups'],
    ['Ctrl+4', { key: '4', code: 'Digit4', ctrlKey: true }, 'view-timeline'],
    ['Ctrl+5 names no view', { key: '5', code: 'Digit5', ctrlKey: true }, null],
    ['Ctrl+Shift+1', { key: '!', code: 'Digit1', ctrlKey: true, shiftKey: true }, null],
    ['Alt+1', { key: '1', code: 'Digit1', altKey: true }, null],
    ['F6', { key: 'F6', code: 'F6' }, 'next-region'],
    ['Shift+F6', { key: 'F6', code: 'F6', shiftKey: true }, 'previous-region'],
    ['Ctrl+F6', { key: 'F6', code: 'F6', ctrlKey: true }, null],
  ])('%s', (_name, keys, expected) => {
    const event = {
      key: '',
      code: '',
      ctrlKey: false,
      shiftKey: false,
      altKey: false,
      metaKey: false,
      target: body(),
      ...keys,
    };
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
      const event = {
        key,
        code: '',
        ctrlKey: false,
        shiftKey: false,
        altKey: false,
        metaKey: false,
        target: target(html),
      };
      expect(shortcutFor(event, false) === null).toBe(ignored);
    }
    // Keys that mean nothing in a field work from every one.
    const keys = { shiftKey: false, altKey: false, metaKey: false, target: target(html) };
    expect(shortcutFor({ ...keys, key: 'F6', code: 'F6', ctrlKey: false }, false)).toBe('next-region');
    expect(shortcutFor({ ...keys, key: '2', code: 'Digit2', ctrlKey: true }, false)).toBe('view-board');
  });
});
