// The look that the style sheet fixes: sizes of the frame and the list, and colours that follow the
// theme attribute without a reload.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { useBrowserSuite } from '../harness/browser-suite';

const suite = useBrowserSuite();
let page: Page;
beforeAll(async () => {
  // A wide window, where the frame keeps its fixed sizes beside the details panel.
  page = await suite.open({ viewport: { width: 1920, height: 1080 } });
  await page.locator('.issue-table tbody tr').first().locator('.cell-title').click(); // opens the details panel
});

const box = (css: string) =>
  page
    .locator(css)
    .first()
    .evaluate((e) => {
      const r = e.getBoundingClientRect();
      return { width: Math.round(r.width), height: Math.round(r.height) };
    });
const style = (css: string, property: string) =>
  page
    .locator(css)
    .first()
    .evaluate((e, p) => getComputedStyle(e).getPropertyValue(p), property);
const setTheme = (theme: string | null) =>
  page.evaluate((t) => {
    if (t === null) document.documentElement.removeAttribute('data-theme');
    else document.documentElement.setAttribute('data-theme', t);
  }, theme);

describe('fixed sizes', () => {
  it.each([
    ['.topbar', 'height', 56],
    ['.topbar-brand', 'width', 228],
    ['.topbar-right', 'width', 228],
    ['.sidebar', 'width', 240],
    ['aside.details', 'width', 480],
    ['.details-header', 'height', 52],
    ['.sidebar .nav-item', 'height', 36],
    ['.search', 'height', 32],
    ['.issue-table tbody tr', 'height', 41],
    ['.issue-table th.col-type', 'width', 52],
    ['.issue-table th.col-status', 'width', 120],
    ['.issue-table th.col-group', 'width', 160],
    ['.issue-table th.col-imp', 'width', 100],
    ['.issue-table th.col-date', 'width', 120],
  ] as const)('%s %s is %i px', async (css, dimension, px) => {
    expect((await box(css))[dimension]).toBe(px);
  });

  it.each([
    ['.issue-table', 'min-width', '980px'],
    ['body', 'font-size', '14px'],
    ['body', 'line-height', '20px'],
    ['.content-header h1', 'font-size', '24px'],
    ['.content-header h1', 'font-weight', '600'],
    ['.issue-table th', 'font-size', '12px'],
    ['.lozenge', 'font-size', '11px'],
    ['.lozenge', 'text-transform', 'uppercase'],
    ['.nav-section-label', 'font-weight', '700'],
    ['.issue-table th', 'top', '-16px'],
  ] as const)('%s %s is %s', async (css, property, value) => {
    expect(await style(css, property)).toBe(value);
  });
});

describe('theme switching', () => {
  it.each([
    [null, 'rgb(23, 43, 77)', 'rgb(255, 255, 255)', 'light'],
    ['light', 'rgb(23, 43, 77)', 'rgb(255, 255, 255)', 'light'],
    ['sepia', 'rgb(23, 43, 77)', 'rgb(255, 255, 255)', 'light'],
    ['dark', 'rgb(182, 194, 207)', 'rgb(29, 33, 37)', 'dark'],
  ])('data-theme %s gives text %s on %s', async (theme, text, surface, scheme) => {
    await setTheme(theme);
    expect(await style('body', 'color')).toBe(text);
    expect(await style('body', 'background-color')).toBe(surface);
    expect(await style('html', 'color-scheme')).toBe(scheme);
  });

  it.each([
    ['.lozenge-done', 'rgb(186, 243, 219)', 'rgb(22, 75, 53)'],
    ['.imp-5', 'color-mix', 'color-mix'],
    ['.sidebar', 'rgb(247, 248, 249)', 'rgb(22, 26, 29)'],
    ['.nav-item.active', 'rgb(233, 242, 255)', 'rgb(28, 43, 65)'],
  ])('%s follows the theme', async (css, light, dark) => {
    await setTheme('light');
    const inLight = await style(css, 'background-color');
    await setTheme('dark');
    const inDark = await style(css, 'background-color');
    if (light === 'color-mix')
      expect(inLight).not.toBe(inDark); // tinted from the surface of each theme
    else expect([inLight, inDark]).toEqual([light, dark]);
  });

  it('tints a group tag from the current surface', async () => {
    await setTheme('light');
    const light = await style('.group-tag', 'background-color');
    await setTheme('dark');
    const dark = await style('.group-tag', 'background-color');
    const lightness = (rgb: string) => {
      const [r, g, b] = rgb
        .match(/[\d.]+/g)!
        .slice(-3)
        .map(Number);
      return r + g + b;
    };
    expect(lightness(light)).toBeGreaterThan(lightness(dark));
  });
});
