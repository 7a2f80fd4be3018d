// Gestures on the themed drop-down lists for the unit tests (jsdom), as a user makes them.
import { fireEvent } from '@testing-library/preact';

const isOpen = (trigger: Element) => trigger.getAttribute('aria-expanded') === 'true';

// Opens the list of `trigger` (a click) and gives its option elements.
export function openList(trigger: Element): HTMLElement[] {
  if (!isOpen(trigger)) fireEvent.click(trigger);
  const list = document.getElementById(trigger.getAttribute('aria-controls') ?? '');
  if (!list) throw new Error(`liste introuvable pour ${trigger.outerHTML.slice(0, 120)}`);
  return [...list.querySelectorAll<HTMLElement>('[role="option"]')];
}

// The labels the list offers, in order; the list is closed again with Escape.
export function optionLabels(trigger: Element): string[] {
  const labels = openList(trigger).map((o) => o.textContent ?? '');
  fireEvent.keyDown(trigger, { key: 'Escape' });
  return labels;
}

// Opens the list and clicks the entry with that label.
export function chooseOption(trigger: Element, label: string): void {
  const option = openList(trigger).find((o) => o.textContent === label);
  if (!option) throw new Error(`pas d'entrée « ${label} »`);
  fireEvent.click(option);
}

// The label of the chosen entry, as the list marks it.
export function chosenOption(trigger: Element): string | undefined {
  const chosen = openList(trigger).find((o) => o.getAttribute('aria-selected') === 'true')?.textContent ?? undefined;
  fireEvent.keyDown(trigger, { key: 'Escape' });
  return chosen;
}
