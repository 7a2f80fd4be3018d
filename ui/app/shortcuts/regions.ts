// The regions of the screen that F6 and Maj+F6 move between, in order: the top bar, the sidebar, the
// view (or the journal) and the details panel when it is open.
const REGIONS = ['header.topbar', 'nav.sidebar', 'main.content', 'aside.details'];

const TABBABLE =
  'button:not(:disabled), [href], input:not([type="hidden"]):not(:disabled), select:not(:disabled), textarea:not(:disabled), [tabindex="0"]';

function regionsOnScreen(): HTMLElement[] {
  return REGIONS.map((selector) => document.querySelector<HTMLElement>(selector)).filter(
    (region): region is HTMLElement => region !== null,
  );
}

// Where the focus lands in a region: the view's tab stop (its focused or selected task), else its first
// control; the details panel itself, from where Tab goes through it.
function entryOf(region: HTMLElement): HTMLElement | null {
  if (region.matches('aside.details')) return region;
  const item = region.querySelector<HTMLElement>('[data-nav-id][tabindex="0"]');
  if (item) return item;
  return [...region.querySelectorAll<HTMLElement>(TABBABLE)].find((e) => e.getClientRects().length > 0) ?? null;
}

// Moves the focus to the next region (`step` 1) or the previous one (-1), round the screen.
export function focusRegion(step: 1 | -1): void {
  const regions = regionsOnScreen();
  if (regions.length === 0) return;
  const current = regions.findIndex((region) => region.contains(document.activeElement));
  const start = current < 0 ? (step === 1 ? -1 : 0) : current;
  for (let i = 1; i <= regions.length; i++) {
    const region = regions[(((start + step * i) % regions.length) + regions.length) % regions.length];
    const entry = entryOf(region);
    if (entry) {
      entry.focus();
      return;
    }
  }
}

// The skip link's target: the first task of the view, or the view's first control.
export function focusView(): void {
  const main = document.querySelector<HTMLElement>('main.content');
  const entry = main && entryOf(main);
  entry?.focus();
}
