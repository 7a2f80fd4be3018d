// Browser mode: a stored document the page cannot load is left in local storage exactly as it was,
// however much the user clicks and types on the failure page.
import { describe, expect, it } from 'vitest';
import { STORAGE_KEY } from '../harness/browser';
import { useBrowserSuite } from '../harness/browser-suite';

const suite = useBrowserSuite();

const nested = (depth: number) => '['.repeat(depth) + ']'.repeat(depth);
const cases = [
  { name: 'text that is not JSON', stored: '{"version": 1, "tasks": [ tronqué', reason: /^SyntaxError/ },
  {
    name: 'a document nested too deep to be written back',
    stored: `{"version":1,"tasks":[{"id":"A1B2C3","title":"t","notes":${nested(100_000)}}],"settings":{"examplesSeeded":true}}`,
    reason: /^RangeError/,
  },
];

describe('start-up with a stored document that cannot be loaded', () => {
  it.each(cases)('$name: shows the reason and keeps the stored text', async ({ stored, reason }) => {
    const context = await suite.browser.newContext({ locale: 'fr-FR' });
    await context.addInitScript(
      ([key, value]) => {
        if (!sessionStorage.getItem('seeded')) localStorage.setItem(key, value);
        sessionStorage.setItem('seeded', '1');
      },
      [STORAGE_KEY, stored] as const,
    );
    const page = await context.newPage();
    await page.goto(suite.server.url);
    const prefix = 'Impossible de charger les données : ';
    await expect.poll(() => page.locator('body').textContent()).toMatch(new RegExp(`^${prefix}`));
    expect((await page.locator('body').textContent())!.slice(prefix.length)).toMatch(reason);

    for (const [x, y] of [
      [10, 10],
      [600, 400],
      [1200, 700],
    ])
      await page.mouse.click(x, y);
    for (const key of ['Control+z', 'Control+y', 'Control+n', 'Escape', 'Enter', 'Tab', 'a'])
      await page.keyboard.press(key);
    await page.reload();
    await expect.poll(() => page.locator('body').textContent()).toMatch(new RegExp(`^${prefix}`));
    expect(await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY)).toBe(stored);
    await context.close();
  });
});
