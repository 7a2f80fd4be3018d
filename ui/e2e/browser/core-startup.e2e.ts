// Start-up in browser mode: the first start seeds and saves the example data, a reload keeps what was
// saved, and a stored text that cannot be read shows the failure page and is left untouched.
import { describe, expect, it } from 'vitest';
import { STORAGE_KEY, storedDocument } from '../harness/browser';
import { useBrowserSuite } from '../harness/browser-suite';

const suite = useBrowserSuite();

describe('start-up', () => {
  it('seeds the example data once and saves it', async () => {
    const errors: string[] = [];
    const page = await suite.open({ errors });
    await expect.poll(() => storedDocument(page).then((d) => d?.tasks.length)).toBe(14);
    const saved = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    const document = JSON.parse(saved!);
    expect(document.settings.examplesSeeded).toBe(true);
    expect(document.groups.map((g: { name: string }) => g.name)).toEqual(['Site web', 'Communication', 'Produit']);
    expect(saved).toBe(JSON.stringify(document, null, 2));
    expect(await page.locator('html').getAttribute('data-theme')).toBe('light');

    await page.reload();
    await page.waitForSelector('#root > *');
    expect(await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY)).toBe(saved);
    expect(errors.filter((e) => !e.startsWith('Failed to load resource'))).toEqual([]);
    await page.close();
  });

  it('shows the failure page for a stored text that is not JSON and keeps that text', async () => {
    const context = await suite.browser.newContext({ locale: 'fr-FR' });
    await context.addInitScript((key) => localStorage.setItem(key, '{"tasks": [ tronqué'), STORAGE_KEY);
    const page = await context.newPage();
    await page.goto(suite.server.url);
    await expect
      .poll(() => page.locator('body').textContent())
      .toMatch(/^Impossible de charger les données : SyntaxError/);
    expect(await page.locator('#root').count()).toBe(0);
    expect(await page.locator('html').getAttribute('data-theme')).toBeNull();
    expect(await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY)).toBe('{"tasks": [ tronqué');
    await context.close();
  });
});
