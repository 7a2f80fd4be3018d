// The line icons and the logo.
import logoMarkup from '../../host/resources/velmora.svg?raw';
import type { JSX } from 'preact';
import { iconMarkup } from './icon-paths';

const LOGO_URL = `data:image/svg+xml,${encodeURIComponent(logoMarkup)}`;

// Line icons share one drawing style: a 16-unit square canvas, no fill, strokes in the current text
// colour, 1.6 units wide with round caps and joins. Any SVG attribute (a class, another stroke width)
// may be passed through.
export type IconProps = { size?: number } & JSX.SVGAttributes<SVGSVGElement>;

// The body is drawn afresh each time: an element shared by every drawing would keep the tree of the
// place it was first drawn in alive, and through it every later one.
function lineIcon(body: () => JSX.Element, strokeWidth = 1.6) {
  return function LineIcon({ size = 16, ...rest }: IconProps) {
    return (
      <svg
        width={size}
        height={size}
        viewBox="0 0 16 16"
        fill="none"
        stroke="currentColor"
        stroke-width={strokeWidth}
        stroke-linecap="round"
        stroke-linejoin="round"
        aria-hidden="true"
        {...rest}
      >
        {body()}
      </svg>
    );
  };
}

// A drawing kept as markup, shared with its CSS-image form; parsed afresh into each icon.
const markup = (name: keyof typeof iconMarkup) => () => <g dangerouslySetInnerHTML={{ __html: iconMarkup[name] }} />;

// Dots are zero-length strokes; several of them make one path.
const dots = (...points: [number, number][]) => <path d={points.map(([x, y]) => `M${x} ${y}h.01`).join('')} />;

export const Icon = {
  plus: lineIcon(() => <path d="M8 3v10M3 8h10" />),
  cross: lineIcon(() => <path d="M4 4l8 8M12 4l-8 8" />),
  search: lineIcon(() => (
    <>
      <circle cx="7" cy="7" r="4.5" />
      <path d="M10.5 10.5L14 14" />
    </>
  )),
  folder: lineIcon(markup('folder')),
  archive: lineIcon(() => (
    <>
      <rect x="2" y="2.5" width="12" height="3.5" rx="1" />
      <path d="M3 6v6.5A1.5 1.5 0 0 0 4.5 14h7a1.5 1.5 0 0 0 1.5-1.5V6M6.5 9h3" />
    </>
  )),
  restore: lineIcon(() => <path d="M3 8a5 5 0 1 0 1.5-3.55M3 2.5v2.5h2.5" />),
  trash: lineIcon(() => (
    <path d="M2.5 4h11M6 4V2.5h4V4M4 4l.7 9a1.2 1.2 0 0 0 1.2 1h4.2a1.2 1.2 0 0 0 1.2-1L12 4M6.8 7v4M9.2 7v4" />
  )),
  chevronDown: lineIcon(markup('chevronDown')),
  chevronRight: lineIcon(markup('chevronRight')),
  pencil: lineIcon(() => <path d="M10.5 2.5l3 3L6 13H3v-3zM9 4l3 3" />),
  list: lineIcon(() => (
    <>
      {dots([3, 4], [3, 8], [3, 12])}
      <path d="M6 4h7.5M6 8h7.5M6 12h7.5" />
    </>
  )),
  board: lineIcon(() => (
    <>
      <rect x="2" y="2.5" width="3.2" height="11" rx="1" />
      <rect x="6.4" y="2.5" width="3.2" height="7.5" rx="1" />
      <rect x="10.8" y="2.5" width="3.2" height="9.5" rx="1" />
    </>
  )),
  groups: lineIcon(() => (
    <>
      <rect x="2" y="3" width="12" height="4" rx="1.5" />
      <rect x="2" y="9" width="12" height="4" rx="1.5" />
    </>
  )),
  timeline: lineIcon(() => <path d="M2.5 4h6M5.5 8h6M8.5 12h5" />, 2.4),
  check: lineIcon(() => <path d="M3 8.5l3 3 7-7" />),
  calendar: lineIcon(() => (
    <>
      <rect x="2.5" y="3.5" width="11" height="10" rx="1.5" />
      <path d="M2.5 6.5h11M5.5 2v3M10.5 2v3" />
    </>
  )),
  clock: lineIcon(() => (
    <>
      <circle cx="8" cy="8" r="6" />
      <path d="M8 4.5V8l2.5 1.5" />
    </>
  )),
  sun: lineIcon(() => (
    <>
      <circle cx="8" cy="8" r="2.8" />
      <path d="M8 1.5v1.5M8 13v1.5M1.5 8H3M13 8h1.5M3.4 3.4l1.1 1.1M11.5 11.5l1.1 1.1M3.4 12.6l1.1-1.1M11.5 4.5l1.1-1.1" />
    </>
  )),
  moon: lineIcon(() => <path d="M13.5 9.5A5.5 5.5 0 1 1 6.5 2.5a4.5 4.5 0 0 0 7 7z" />),
  back: lineIcon(() => <path d="M13 8H3M7 4L3 8l4 4" />),
  gear: lineIcon(() => (
    <>
      <circle cx="8" cy="8" r="2" />
      <path d="M8 1.5l1.2 1.7 2-.6.3 2.1 1.9 1-1 1.8 1 1.8-1.9 1-.3 2.1-2-.6L8 14.5l-1.2-1.7-2 .6-.3-2.1-1.9-1 1-1.8-1-1.8 1.9-1 .3-2.1 2 .6z" />
    </>
  )),
  grip: lineIcon(markup('grip'), 2.4),
};

export type IconName = keyof typeof Icon;

// The filled blue square with a white tick of a top-level task.
export function TaskIcon({ size = 16 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 16 16" role="img" aria-label="Tâche">
      {markup('task')()}
    </svg>
  );
}

// The same square with two overlapping small squares, for a sub-task.
export function SubtaskIcon({ size = 16 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 16 16" role="img" aria-label="Sous-tâche">
      {markup('subtask')()}
    </svg>
  );
}

// The mark of the window, the tray and the app: one drawing, the program's icon, shown as an image.
export function Logo({ size = 24 }: { size?: number }) {
  return <img class="logo" src={LOGO_URL} width={size} height={size} alt="" />;
}

// Two overlapping squares, the upper-left outlined and the lower-right filled (sub-task badge).
export function SubtaskGlyph({ size = 12 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 12 12" aria-hidden="true">
      {markup('subtaskGlyph')()}
    </svg>
  );
}
