// Group labels are drawn in their group's colour on a light tint of it. Some colours are too pale for
// text on their own tint; for those the label's text is darkened (on the dark theme, lightened) just
// enough to reach a 4.5:1 contrast, and the swatch and background keep the colour as it is.

export type Rgb = [number, number, number];

export const LIGHT_SURFACE: Rgb = [0xff, 0xff, 0xff];
export const DARK_SURFACE: Rgb = [0x1d, 0x21, 0x25];
const BLACK: Rgb = [0, 0, 0];
const WHITE: Rgb = [0xff, 0xff, 0xff];
export const AA_TEXT = 4.5;

export function parseHex(color: string): Rgb | null {
  const m = /^#?([0-9a-f]{6})$/i.exec(color.trim()) ?? /^#?([0-9a-f]{3})$/i.exec(color.trim());
  if (!m) return null;
  const hex = m[1].length === 3 ? [...m[1]].map((c) => c + c).join('') : m[1];
  return [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16)) as Rgb;
}

// `share` of `a` mixed into `b`, as the style sheet's color-mix in srgb does it.
export const mix = (a: Rgb, share: number, b: Rgb): Rgb => a.map((v, i) => v * share + b[i] * (1 - share)) as Rgb;

function luminance([r, g, b]: Rgb): number {
  const channel = (v: number) => {
    const s = v / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

export function contrast(a: Rgb, b: Rgb): number {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

export const toHex = (c: Rgb) => `#${c.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('')}`;

// Moves `text` towards `toward` in small steps until it reads on `background`.
function readable(text: Rgb, background: Rgb, toward: Rgb): Rgb {
  let shown = text;
  for (let step = 1; contrast(shown, background) < AA_TEXT && step <= 20; step++) shown = mix(toward, step / 20, text);
  return shown;
}

export interface GroupTextColors {
  light: string;
  dark: string;
}

const known = new Map<string, GroupTextColors | null>();

// The label colours of a group tag in each theme, or null for a colour that is not #rgb or #rrggbb.
export function groupTextColors(color: string): GroupTextColors | null {
  let found = known.get(color);
  if (found !== undefined) return found;
  const rgb = parseHex(color);
  found = rgb && {
    light: toHex(readable(rgb, mix(rgb, 0.12, LIGHT_SURFACE), BLACK)),
    dark: toHex(readable(mix(rgb, 0.55, WHITE), mix(rgb, 0.25, DARK_SURFACE), WHITE)),
  };
  known.set(color, found);
  return found;
}
