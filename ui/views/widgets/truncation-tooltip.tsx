// The tooltip showing the full text of a cut-off label.
import { useEffect, useState } from 'preact/hooks';

export interface TooltipState {
  text: string;
  x: number;
  y: number;
  above: boolean;
}

const TOOLTIP_MAX_WIDTH = 420;

/**
 * Where to show the full text of a cut-off label: under it, or above it when it sits near the bottom
 * of the window; the left edge stays inside the window. Null when nothing is cut off.
 */
export function tooltipFor(target: EventTarget | null, viewport = { width: innerWidth, height: innerHeight }): TooltipState | null {
  const element = target instanceof Element ? target.closest<HTMLElement>('[data-full]') : null;
  if (!element || element.scrollWidth <= element.clientWidth + 1) return null;
  const box = element.getBoundingClientRect();
  const above = box.bottom + 60 > viewport.height;
  const x = Math.max(8, Math.min(box.left, viewport.width - TOOLTIP_MAX_WIDTH - 8));
  return { text: element.dataset.full ?? '', x, y: above ? box.top - 6 : box.bottom + 6, above };
}

/** The one tooltip of the window, for any element carrying `data-full`. */
export function TruncationTooltip() {
  const [tip, setTip] = useState<TooltipState | null>(null);

  useEffect(() => {
    const onOver = (event: MouseEvent) => {
      const next = tooltipFor(event.target);
      setTip((prev) => (sameTip(prev, next) ? prev : next));
    };
    const hide = () => setTip(null);
    document.addEventListener('mouseover', onOver);
    document.addEventListener('mousedown', hide);
    document.addEventListener('scroll', hide, true);
    return () => {
      document.removeEventListener('mouseover', onOver);
      document.removeEventListener('mousedown', hide);
      document.removeEventListener('scroll', hide, true);
    };
  }, []);

  if (!tip) return null;
  return (
    <div class={tip.above ? 'tooltip above' : 'tooltip'} role="tooltip" style={{ left: `${tip.x}px`, top: `${tip.y}px` }}>
      {tip.text}
    </div>
  );
}

function sameTip(a: TooltipState | null, b: TooltipState | null): boolean {
  return a === b || (!!a && !!b && a.text === b.text && a.x === b.x && a.y === b.y && a.above === b.above);
}
