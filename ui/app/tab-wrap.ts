// Tab on the window's last control comes back to its first (Shift+Tab the other way), as in a dialog: the
// web view would otherwise hand the focus to the window around it, where nothing shows it.
import { tabbables } from '../keyboard/modal-focus';

export function wrapTab(event: KeyboardEvent) {
  if (event.key !== 'Tab' || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
  const root = event.currentTarget as HTMLElement;
  const order = tabbables(root);
  const edge = event.shiftKey ? order[0] : order[order.length - 1];
  if (!edge || document.activeElement !== edge) return;
  event.preventDefault();
  (event.shiftKey ? order[order.length - 1] : order[0]).focus();
}
