import { describe, expect, it } from 'vitest';
import { partsWithPinned } from './pinned-window';

describe('window with the tab stop drawn', () => {
  it.each([
    ['inside the window', 10, 20, 100, 15, [{ gap: 10 }, { from: 10, to: 20 }, { gap: 80 }]],
    ['no tab stop', 0, 20, 100, -1, [{ from: 0, to: 20 }, { gap: 80 }]],
    [
      'above the window',
      50,
      60,
      100,
      3,
      [{ gap: 3 }, { from: 3, to: 4 }, { gap: 46 }, { from: 50, to: 60 }, { gap: 40 }],
    ],
    ['just above it', 50, 60, 100, 49, [{ gap: 49 }, { from: 49, to: 50 }, { from: 50, to: 60 }, { gap: 40 }]],
    ['below the window', 0, 20, 100, 99, [{ from: 0, to: 20 }, { gap: 79 }, { from: 99, to: 100 }]],
    ['the whole list drawn', 0, 5, 5, 4, [{ from: 0, to: 5 }]],
  ])('%s', (_name, start, end, count, pinned, expected) => {
    const parts = partsWithPinned(start, end, count, pinned).map((part) => {
      const { key, ...rest } = part;
      expect(key).toBeTruthy();
      return rest;
    });
    expect(parts).toEqual(expected);
    // The drawn rows and the gaps add up to the whole list, so the scroll height stays true.
    expect(parts.reduce((n, p) => n + ('gap' in p ? p.gap : p.to - p.from), 0)).toBe(count);
  });

  it('gives every part its own key', () => {
    const keys = partsWithPinned(50, 60, 100, 3).map((p) => p.key);
    expect(new Set(keys).size).toBe(keys.length);
  });
});
