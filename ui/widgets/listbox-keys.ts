// What the keys do in a themed drop-down list, kept apart from its drawing so that it reads as a table.

export interface ListboxOption {
  value: string;
  label: string;
}

// The text an entry is found by: no indentation or tree arrow, lower case, no accents.
export function searchText(label: string): string {
  return label
    .replace(/^[\s\u00a0]*(↳\s*)?/, '')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase();
}

// The entry that typing `typed` jumps to: the first one from `active` on (the next one when the same
// letter is pressed again, so that repeating it steps through the entries with that letter) whose text
// starts with what was typed; -1 when none does.
export function typeaheadMatch(texts: readonly string[], typed: string, active: number): number {
  if (!typed || texts.length === 0) return -1;
  const repeated = [...typed].every((c) => c === typed[0]);
  const needle = repeated ? typed[0] : typed;
  const start = repeated || active < 0 ? active + 1 : active;
  for (let step = 0; step < texts.length; step++) {
    const i = (((start + step) % texts.length) + texts.length) % texts.length;
    if (texts[i].startsWith(needle)) return i;
  }
  return -1;
}

// The entries whose text holds every word of the filter, in their order.
export function filterIndexes(texts: readonly string[], filter: string): number[] {
  const words = searchText(filter).split(/\s+/).filter(Boolean);
  const found: number[] = [];
  for (let i = 0; i < texts.length; i++) {
    if (words.every((w) => texts[i].includes(w))) found.push(i);
  }
  return found;
}

export type ListKeyResult = { kind: 'move'; to: number } | { kind: 'choose' } | { kind: 'close' } | { kind: 'none' };

const PAGE = 10;

// A key pressed while the list is open, given the highlighted position and the number of entries.
// `editing` is true in the filter field, where Home, End and Space keep their meaning in the text.
export function openListKey(
  event: Pick<KeyboardEvent, 'key' | 'altKey'>,
  active: number,
  count: number,
  editing: boolean,
): ListKeyResult {
  const last = count - 1;
  const clamp = (i: number) => Math.max(0, Math.min(last, i));
  switch (event.key) {
    case 'ArrowDown':
      return event.altKey ? { kind: 'none' } : { kind: 'move', to: clamp(active + 1) };
    case 'ArrowUp':
      return event.altKey ? { kind: 'choose' } : { kind: 'move', to: clamp(active - 1) };
    case 'PageDown':
      return { kind: 'move', to: clamp(active + PAGE) };
    case 'PageUp':
      return { kind: 'move', to: clamp(active - PAGE) };
    case 'Home':
      return editing ? { kind: 'none' } : { kind: 'move', to: 0 };
    case 'End':
      return editing ? { kind: 'none' } : { kind: 'move', to: last };
    case 'Enter':
      return { kind: 'choose' };
    case ' ':
      return editing ? { kind: 'none' } : { kind: 'choose' };
    case 'Escape':
      return { kind: 'close' };
    default:
      return { kind: 'none' };
  }
}

// Whether a key on the closed control opens its list.
export function opensList(event: Pick<KeyboardEvent, 'key' | 'altKey'>, arrowsOpen: boolean): boolean {
  if (event.key === 'Enter' || event.key === ' ') return true;
  if (event.key === 'ArrowDown' && event.altKey) return true;
  return arrowsOpen && (event.key === 'ArrowDown' || event.key === 'ArrowUp');
}
