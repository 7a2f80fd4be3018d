// Global keyboard shortcuts of the main window. Inside a field every key keeps its own meaning, and
// while a dialog is open the dialog owns the keyboard.
import { viewKinds } from '../../core/document/constants';
import type { ViewKind } from '../../core/document/document';

export type Shortcut =
  'escape' | 'undo' | 'redo' | 'create' | 'search' | 'help' | 'next-region' | 'previous-region' | `view-${ViewKind}`;

const nonTextInputs = new Set(['checkbox', 'radio', 'button', 'submit', 'reset', 'range', 'color', 'file', 'image']);

// A text input, a text area or a drop-down list (or any editable content). A themed drop-down list is a
// field only while its list is open: closed, it is a button, and the global keys pass.
export function isField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (target.getAttribute('role') === 'combobox' && !(target instanceof HTMLInputElement)) {
    return target.getAttribute('aria-expanded') === 'true';
  }
  if (target instanceof HTMLInputElement) return !nonTextInputs.has(target.type);
  return target.isContentEditable;
}

// Any modal dialog on screen, the confirmations opened by the panel and the journal among them.
export function modalOnScreen(): boolean {
  return document.querySelector('[aria-modal="true"]') !== null;
}

type KeyInfo = Pick<KeyboardEvent, 'key' | 'code' | 'ctrlKey' | 'shiftKey' | 'altKey' | 'metaKey' | 'target'>;

// Ctrl+1 … Ctrl+4, read by the key's place so that it works where the digit row types "&é\"'" unshifted.
function viewOf({ code, ctrlKey, shiftKey, altKey, metaKey }: KeyInfo): ViewKind | null {
  const place = /^(?:Digit|Numpad)([1-9])$/.exec(code ?? '');
  if (!place || !ctrlKey || shiftKey || altKey || metaKey) return null;
  return viewKinds[Number(place[1]) - 1]?.id ?? null;
}

export function shortcutFor(event: KeyInfo, dialogOpen: boolean): Shortcut | null {
  if (dialogOpen) return null;
  // Keys that mean nothing inside a field work from it too.
  if (event.key === 'F6' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    return event.shiftKey ? 'previous-region' : 'next-region';
  }
  const view = viewOf(event);
  if (view !== null) return `view-${view}`;
  if (isField(event.target)) return null;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  if (key === 'Escape') return 'escape';
  if (event.ctrlKey) {
    if (key === 'z') return event.shiftKey ? 'redo' : 'undo';
    if (key === 'y') return 'redo';
    return null;
  }
  if (event.altKey || event.metaKey) return null;
  if (key === 'c') return 'create';
  if (key === '/') return 'search';
  if (key === '?') return 'help'; // Shift is part of typing "?" on most keyboards
  return null;
}
