// The title colour of a timeline bar on its fill (the fill of a finished bar being faded into the page of
// each theme): white as the bars have it, else the page's dark text, else black, the first that reads at 4.5:1.
import { AA_TEXT, contrast, DARK_SURFACE, LIGHT_SURFACE, mix, parseHex, type Rgb } from '../../widgets/group-contrast';

const TITLE_COLORS: [string, Rgb][] = [
  ['#fff', [0xff, 0xff, 0xff]],
  ['#172b4d', [0x17, 0x2b, 0x4d]], // the light theme's text
  ['#000', [0, 0, 0]],
];
export const DONE_FILL_SHARE = 0.45; // as the style sheet mixes a finished bar's colour into the page

export interface BarTextColors {
  text: string; // on the bar's colour
  doneLight: string; // on a finished bar, in each theme
  doneDark: string;
}

function onFill(fill: Rgb): string {
  const found = TITLE_COLORS.find(([, rgb]) => contrast(rgb, fill) >= AA_TEXT);
  if (found) return found[0];
  return contrast(TITLE_COLORS[0][1], fill) >= contrast(TITLE_COLORS[2][1], fill) ? '#fff' : '#000';
}
const known = new Map<string, BarTextColors>();

export function barTextColors(color: string): BarTextColors {
  let found = known.get(color);
  if (found) return found;
  const rgb = parseHex(color);
  found = rgb
    ? {
        text: onFill(rgb),
        doneLight: onFill(mix(rgb, DONE_FILL_SHARE, LIGHT_SURFACE)),
        doneDark: onFill(mix(rgb, DONE_FILL_SHARE, DARK_SURFACE)),
      }
    : { text: '#fff', doneLight: '#172b4d', doneDark: '#fff' };
  known.set(color, found);
  return found;
}
