// Global keyboard shortcuts of the main window. Inside a field every key keeps its own meaning, and
// while a dialog is open the dialog owns the keyboard.
export type Shortcut = 'escape' | 'undo' | 'redo' | 'create' | 'search' | 'help';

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

type KeyInfo = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'shiftKey' | 'altKey' | 'metaKey' | 'target'>;

export function shortcutFor(event: KeyInfo, dialogOpen: boolean): Shortcut | null {
  if (dialogOpen || isField(event.target)) return null;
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
