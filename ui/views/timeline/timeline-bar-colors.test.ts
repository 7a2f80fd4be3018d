// Every bar title reads at 4.5:1 on its fill, finished or not, in both themes.
import { describe, expect, it } from 'vitest';
import { groupPalette } from '../../core/document/constants';
import { barTextColors, DONE_FILL_SHARE } from './timeline-bar-colors';
import { AA_TEXT, contrast, DARK_SURFACE, LIGHT_SURFACE, mix, parseHex } from '../../widgets/group-contrast';

describe('bar title colours', () => {
  it.each(groupPalette)('%s', (color) => {
    const fill = parseHex(color)!;
    const colors = barTextColors(color);
    const cases: [string, number[]][] = [
      [colors.text, fill],
      [colors.doneLight, mix(fill, DONE_FILL_SHARE, LIGHT_SURFACE)],
      [colors.doneDark, mix(fill, DONE_FILL_SHARE, DARK_SURFACE)],
    ];
    for (const [text, background] of cases) {
      expect(contrast(parseHex(text)!, background as [number, number, number])).toBeGreaterThanOrEqual(AA_TEXT);
    }
  });

  it('keeps the white title of the default blue bar', () => {
    expect(barTextColors('#0C66E4').text).toBe('#fff');
  });
});
