// The one tooltip of the window, drawn in the theme: the full text of a cut-off label, and the tooltip of
// every control that carries a `title`. The host turns the web view's own tooltips off, so that only this
// one shows; it goes on a press, a scroll, and when its control leaves the page. Once shown it stays built
// and is only hidden: taking a positioned box out of the page costs WebKit a frame's worth of work, at the
// press that hides it.
import { useEffect, useRef, useState } from 'preact/hooks';

export interface TooltipState {
  text: string;
  x: number;
  y: number;
  above: boolean;
}

const TOOLTIP_MAX_WIDTH = 420;
// A control's tooltip waits a moment, as the desktop's do; a cut-off label shows its text at once.
export const TITLE_TOOLTIP_DELAY_MS = 500;

type Viewport = { width: number; height: number };

// Under the element, or above it when it sits near the bottom of the window; the left edge stays inside.
function placedAt(element: Element, text: string, viewport: Viewport): TooltipState {
  const box = element.getBoundingClientRect();
  const above = box.bottom + 60 > viewport.height;
  const x = Math.max(8, Math.min(box.left, viewport.width - TOOLTIP_MAX_WIDTH - 8));
  return { text, x, y: above ? box.top - 6 : box.bottom + 6, above };
}

// Where to show the full text of a cut-off label: under it, or above it when it sits near the bottom
// of the window; the left edge stays inside the window. Null when nothing is cut off.
export function tooltipFor(
  target: EventTarget | null,
  viewport: Viewport = { width: innerWidth, height: innerHeight },
): TooltipState | null {
  const element = target instanceof Element ? target.closest<HTMLElement>('[data-full]') : null;
  if (!element || element.scrollWidth <= element.clientWidth + 1) return null;
  return placedAt(element, element.dataset.full ?? '', viewport);
}

// The control under the pointer whose `title` is its tooltip, unless a cut-off label inside it comes first.
export function titledControl(target: EventTarget | null): HTMLElement | null {
  const element = target instanceof Element ? target.closest<HTMLElement>('[title], [data-full]') : null;
  return element && element.title ? element : null;
}

interface Shown {
  tip: TooltipState;
  anchor: Element;
}

export function TruncationTooltip() {
  const [shown, setShown] = useState<Shown | null>(null);
  const last = useRef<TooltipState | null>(null); // what the hidden tooltip keeps

  useEffect(() => {
    let pending: ReturnType<typeof setTimeout> | undefined;
    let pressed: Element | null = null; // a control pressed shows no tooltip again until the pointer leaves it
    let anchor: Element | null = null; // the control or label whose tooltip shows, or is about to
    const show = (next: Shown | null) => {
      anchor = next?.anchor ?? null;
      setShown((prev) =>
        prev === next || (prev && next && prev.anchor === next.anchor && sameTip(prev.tip, next.tip)) ? prev : next,
      );
    };

    const onOver = (event: MouseEvent) => {
      const cut = tooltipFor(event.target);
      const control = cut ? null : titledControl(event.target);
      if (control && control === anchor) return; // moving between the parts of one control
      clearTimeout(pending);
      if (pressed && control !== pressed) pressed = null;
      if (cut) return show({ tip: cut, anchor: (event.target as Element).closest('[data-full]')! });
      show(null);
      if (!control || control === pressed) return;
      anchor = control;
      pending = setTimeout(() => {
        if (control.isConnected && control.title)
          show({ tip: placedAt(control, control.title, viewport()), anchor: control });
      }, TITLE_TOOLTIP_DELAY_MS);
    };
    const onPress = (event: MouseEvent) => {
      clearTimeout(pending);
      pressed = titledControl(event.target);
      show(null);
    };
    const hide = () => {
      clearTimeout(pending);
      show(null);
    };
    document.addEventListener('mouseover', onOver);
    // Captured: controls that keep their presses from the row around them (pickers) still hide it.
    document.addEventListener('mousedown', onPress, true);
    document.addEventListener('scroll', hide, true);
    document.addEventListener('keydown', hide, true);
    document.documentElement.addEventListener('mouseleave', hide);
    return () => {
      clearTimeout(pending);
      document.removeEventListener('mouseover', onOver);
      document.removeEventListener('mousedown', onPress, true);
      document.removeEventListener('scroll', hide, true);
      document.removeEventListener('keydown', hide, true);
      document.documentElement.removeEventListener('mouseleave', hide);
    };
  }, []);

  // While a tooltip shows, it goes as soon as its control leaves the page.
  useEffect(() => {
    if (!shown) return;
    const observer = new MutationObserver(() => {
      if (!shown.anchor.isConnected) setShown(null);
    });
    observer.observe(document.body, { childList: true, subtree: true });
    return () => observer.disconnect();
  }, [shown]);

  if (shown) last.current = shown.tip;
  const tip = last.current;
  if (!tip) return null;
  return (
    // Hidden from assistive technology: it repeats a control's title (its description already) or the
    // full text of a label that is read whole anyway.
    <div
      class={`tooltip${tip.above ? ' above' : ''}${shown ? '' : ' closed'}`}
      role={shown ? 'tooltip' : undefined}
      aria-hidden="true"
      style={{ left: `${tip.x}px`, top: `${tip.y}px` }}
    >
      {tip.text}
    </div>
  );
}

function viewport(): Viewport {
  return { width: innerWidth, height: innerHeight };
}

function sameTip(a: TooltipState, b: TooltipState): boolean {
  return a.text === b.text && a.x === b.x && a.y === b.y && a.above === b.above;
}
