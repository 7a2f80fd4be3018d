import { describe, expect, it } from 'vitest';
import { groupPalette } from '../core/document/constants';
import { AA_TEXT, contrast, groupTextColors } from './group-contrast';

const rgb = (hex: string) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)) as [number, number, number];
const tint = (hex: string, share: number, base: [number, number, number]) =>
  rgb(hex).map((v, i) => v * share + base[i] * (1 - share)) as [number, number, number];

describe('group label colours', () => {
  it.each(groupPalette.map((c) => [c]))('%s reads on its tint in both themes', (color) => {
    const colors = groupTextColors(color)!;
    expect(contrast(rgb(colors.light), tint(color, 0.12, [255, 255, 255]))).toBeGreaterThanOrEqual(AA_TEXT);
    expect(contrast(rgb(colors.dark), tint(color, 0.25, [0x1d, 0x21, 0x25]))).toBeGreaterThanOrEqual(AA_TEXT);
  });

  it('keeps a colour that already reads as it is, and ignores what is not a hex colour', () => {
    expect(groupTextColors('#172B4D')!.light).toBe('#172b4d');
    expect(groupTextColors('red')).toBeNull();
  });
});
