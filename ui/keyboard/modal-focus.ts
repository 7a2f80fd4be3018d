// What a modal dialog does with the focus: it takes it on opening (the element marked `data-autofocus`,
// else the first field, else the primary button), keeps Tab and Shift+Tab inside, makes the rest of the
// page inert (out of reach of the pointer, the keyboard and assistive technology) and gives the focus
// back to the control that had it once the dialog is gone.
import { useLayoutEffect } from 'preact/hooks';

const FOCUSABLE =
  'button:not(:disabled), [href], input:not([type="hidden"]):not(:disabled), select:not(:disabled), textarea:not(:disabled), [tabindex]';
const FIELDS =
  'input:not([type="hidden"]):not([type="file"]):not(:disabled), select:not(:disabled), textarea:not(:disabled)';
// Stay reachable while a dialog is open: the toast may report on what the dialog did, the tooltip is passive.
const NEVER_INERT = '.toast, .tooltip';

const visible = (element: HTMLElement) => element.getClientRects().length > 0;

// The elements of `dialog` that Tab reaches, in order.
export function tabbables(dialog: HTMLElement): HTMLElement[] {
  return [...dialog.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((e) => e.tabIndex >= 0 && visible(e));
}

export function initialFocus(dialog: HTMLElement): HTMLElement | null {
  const marked = dialog.querySelector<HTMLElement>('[data-autofocus]');
  if (marked) return marked;
  const field = [...dialog.querySelectorAll<HTMLElement>(`.modal-body :is(${FIELDS})`)].find(visible);
  if (field) return field;
  return dialog.querySelector<HTMLElement>('.modal-footer .btn-primary:not(:disabled)') ?? tabbables(dialog)[0] ?? null;
}

// Dialogs open over each other (import over settings, a confirmation over the task form): an element
// made inert by several stays so until the last of them closes.
const inertBy = new Map<Element, number>();

function makeInert(element: Element) {
  const count = inertBy.get(element) ?? 0;
  if (count === 0 && element.hasAttribute('inert')) return false; // inert for another reason: not ours
  inertBy.set(element, count + 1);
  element.setAttribute('inert', '');
  return true;
}

function release(element: Element) {
  const count = (inertBy.get(element) ?? 1) - 1;
  if (count > 0) {
    inertBy.set(element, count);
    return;
  }
  inertBy.delete(element);
  element.removeAttribute('inert');
}

// Everything of the page but `keep` and its ancestors becomes inert; gives what undoes it.
export function inertAround(keep: Element): () => void {
  const made: Element[] = [];
  for (let node: Element = keep; node.parentElement && node !== document.body; node = node.parentElement) {
    for (const sibling of node.parentElement.children) {
      if (sibling === node || sibling.matches(NEVER_INERT) || sibling.tagName === 'SCRIPT') continue;
      if (makeInert(sibling)) made.push(sibling);
    }
  }
  return () => made.forEach(release);
}

// Tab on the last element goes to the first, Shift+Tab on the first to the last.
export function cycleTab(event: KeyboardEvent, dialog: HTMLElement) {
  if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
  const order = tabbables(dialog);
  if (order.length === 0) return;
  const at = order.indexOf(document.activeElement as HTMLElement);
  const first = order[0];
  const last = order[order.length - 1];
  if (event.shiftKey && (at === 0 || at < 0)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (at === order.length - 1 || at < 0)) {
    event.preventDefault();
    first.focus();
  }
}

// A control shown only while its row is hovered or holds the focus (a group's edit button) cannot take the
// focus by itself: the row takes it first, which shows the control.
function focusOpener(opener: HTMLElement) {
  opener.focus();
  if (document.activeElement === opener) return;
  opener.parentElement?.closest<HTMLElement>('[tabindex], button, a[href]')?.focus();
  opener.focus();
}

export function useModalFocus(backdrop: { current: HTMLElement | null }, dialog: { current: HTMLElement | null }) {
  useLayoutEffect(() => {
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const undoInert = inertAround(backdrop.current!);
    if (!dialog.current!.contains(document.activeElement)) initialFocus(dialog.current!)?.focus();
    return () => {
      undoInert();
      // Once the drawing that removed the dialog is done: a dialog closing with the one it opened from
      // (import and settings) must not give the focus to a control that is going too.
      queueMicrotask(() => {
        const lost =
          !document.activeElement || document.activeElement === document.body || !document.activeElement.isConnected;
        if (lost && opener?.isConnected && !opener.closest('[inert]')) focusOpener(opener);
      });
    };
  }, [backdrop, dialog]); // refs: once, for the life of the dialog
}
