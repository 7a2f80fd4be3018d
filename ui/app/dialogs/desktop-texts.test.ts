// Tests of the choice of desktop texts.
import { describe, expect, it } from 'vitest';
import { desktopTexts, LINUX_TEXTS, WINDOWS_TEXTS } from './desktop-texts';

describe('desktopTexts', () => {
  it.each([
    [
      'the Linux web view',
      'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.0 Safari/605.1.15',
      LINUX_TEXTS,
    ],
    [
      'the Windows web view',
      'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36 Edg/120.0',
      WINDOWS_TEXTS,
    ],
    ['an unknown one', '', LINUX_TEXTS],
  ])('%s', (_, userAgent, expected) => {
    expect(desktopTexts(userAgent)).toBe(expected);
  });
});
