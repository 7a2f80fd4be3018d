// The triage keys of a focused task (a row, a card, a chip): what each key asks for, as a table that
// reads apart from the drawing. Digits are read by their place on the keyboard (`code`), so that they
// work alike where the digit row types "&é\"'(" unshifted and where Shift+digit types "!@#$%".
import { statuses } from '../../core/document/constants';
import type { TaskStatus } from '../../core/document/document';

export type Triage =
  | { kind: 'status'; status: TaskStatus }
  | { kind: 'importance'; importance: number }
  | { kind: 'rename' }
  | { kind: 'delete' };

type KeyInfo = Pick<KeyboardEvent, 'key' | 'code' | 'ctrlKey' | 'shiftKey' | 'altKey' | 'metaKey'>;

// The digit 1 to 9 of a key of the digit row or the numeric keypad, else null.
function digitOf({ code, key }: KeyInfo): number | null {
  const place = /^(?:Digit|Numpad)([1-9])$/.exec(code ?? '');
  if (place) return Number(place[1]);
  return !code && /^[1-9]$/.test(key) ? Number(key) : null; // no place given (a synthetic event)
}

export function triageFor(event: KeyInfo): Triage | null {
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  const digit = digitOf(event);
  if (digit !== null) {
    if (event.shiftKey) return digit <= 5 ? { kind: 'importance', importance: digit } : null;
    return digit <= statuses.length ? { kind: 'status', status: statuses[digit - 1].id } : null;
  }
  if (event.shiftKey) return null;
  if (event.key === 'F2') return { kind: 'rename' };
  if (event.key === 'Delete') return { kind: 'delete' };
  return null;
}
