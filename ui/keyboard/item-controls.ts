// The controls inside rows and cards (pickers, folder and expand buttons) leave the Tab order, so that a
// view is one Tab stop however many tasks it shows. The details panel, which Enter opens on the focused
// item, offers the same controls; a mouse reaches them as before.
import { useLayoutEffect } from 'preact/hooks';
import { NAV_ATTRIBUTE } from './roving-focus';

// Put on a control inside an item that sets its own tab index (a group's create button, itself an item).
export const OWN_TAB_STOP = 'data-own-tab-stop';

const INNER_CONTROLS = `[${NAV_ATTRIBUTE}] :is(button, select, input, textarea, a[href]):not([${OWN_TAB_STOP}])`;

function untab(node: Element) {
  if (node.matches(INNER_CONTROLS)) (node as HTMLElement).tabIndex = -1;
  for (const control of node.querySelectorAll<HTMLElement>(INNER_CONTROLS)) control.tabIndex = -1;
}

// Keeps the controls of the items inside `container` out of the Tab order, also those drawn later.
export function useItemControlsUntabbable(container: { current: HTMLElement | null }) {
  useLayoutEffect(() => {
    const root = container.current;
    if (!root) return;
    untab(root);
    const observer = new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) if (node instanceof Element) untab(node);
      }
    });
    observer.observe(root, { childList: true, subtree: true });
    return () => observer.disconnect();
  }, [container]);
}
