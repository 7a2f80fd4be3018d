// Tests of the triage keys of a focused task.
import { describe, expect, it } from 'vitest';
import { type Triage, triageFor } from './triage-keys';

describe('triage keys', () => {
  it.each<[string, Partial<KeyboardEvent>, Triage | null]>([
    ['1', { key: '1', code: 'Digit1' }, { kind: 'status', status: 'todo' }],
    ['2', { key: '2', code: 'Digit2' }, { kind: 'status', status: 'inprogress' }],
    ['3', { key: '3', code: 'Digit3' }, { kind: 'status', status: 'done' }],
    ['the "1" key where it types "&"', { key: '&', code: 'Digit1' }, { kind: 'status', status: 'todo' }],
    ['3 on the keypad', { key: '3', code: 'Numpad3' }, { kind: 'status', status: 'done' }],
    ['4 is no status', { key: '4', code: 'Digit4' }, null],
    ['Shift+1 typing "!"', { key: '!', code: 'Digit1', shiftKey: true }, { kind: 'importance', importance: 1 }],
    ['Shift+4 typing "$"', { key: '$', code: 'Digit4', shiftKey: true }, { kind: 'importance', importance: 4 }],
    ['Shift+5 typing "5"', { key: '5', code: 'Digit5', shiftKey: true }, { kind: 'importance', importance: 5 }],
    ['Shift+6 is no importance', { key: '^', code: 'Digit6', shiftKey: true }, null],
    ['a digit without a place', { key: '2', code: '' }, { kind: 'status', status: 'inprogress' }],
    ['Ctrl+1 is a view key', { key: '1', code: 'Digit1', ctrlKey: true }, null],
    ['Alt+2', { key: '2', code: 'Digit2', altKey: true }, null],
    ['F2', { key: 'F2', code: 'F2' }, { kind: 'rename' }],
    ['Shift+F2', { key: 'F2', code: 'F2', shiftKey: true }, null],
    ['Delete', { key: 'Delete', code: 'Delete' }, { kind: 'delete' }],
    ['Ctrl+Delete', { key: 'Delete', code: 'Delete', ctrlKey: true }, null],
    ['Backspace', { key: 'Backspace', code: 'Backspace' }, null],
    ['a letter', { key: 'a', code: 'KeyQ' }, null],
  ])('%s', (_name, keys, expected) => {
    const event = { key: '', code: '', ctrlKey: false, shiftKey: false, altKey: false, metaKey: false, ...keys };
    expect(triageFor(event)).toEqual(expected);
  });
});
