// A large generated document in Chromium (10,000 tasks, or 100,000 tasks and 20,000 sessions with
// VELMORA_LONG=1): it loads, every view and the journal open, and a change is saved. Local storage
// cannot hold 50 MB, so the page gets a stand-in host that hands out the document and takes the saves.
// Prints how long each step took and the page's memory: figures to read, not limits.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useBrowserSuite } from '../harness/browser-suite';
import { largeDocument, suiteSize } from '../fixtures/large-document';

const suite = useBrowserSuite();

async function heapMegabytes(page: Page): Promise<number> {
  const session = await page.context().newCDPSession(page);
  await session.send('HeapProfiler.collectGarbage');
  const { usedSize } = await session.send('Runtime.getHeapUsage');
  return Math.round(usedSize / 1e6);
}

async function timed(figures: string[], label: string, step: () => Promise<unknown>): Promise<void> {
  const started = performance.now();
  await step();
  figures.push(`${label} ${Math.round(performance.now() - started)} ms`);
}

describe('a large generated document in Chromium', () => {
  it('loads, opens every view and the journal, and saves a change', async () => {
    const document = largeDocument(suiteSize);
    const text = JSON.stringify(document, null, 2);
    const context = await suite.browser.newContext({ viewport: { width: 1360, height: 840 }, locale: 'fr-FR' });
    await context.route('**/large-document.json', (route) =>
      route.fulfill({ body: text, contentType: 'application/json' }),
    );
    await context.addInitScript(() => {
      const saves: string[] = [];
      (window as unknown as { largeSaves: string[] }).largeSaves = saves;
      const answers: Record<string, unknown> = { get_data_dir: '/données', get_autostart: false, app_version: '1.0.0' };
      // Rebuilds each document against the one before, as the program's host does.
      let base: string[] = [];
      let id = 0;
      (window as unknown as { velmoraHost: unknown }).velmoraHost = {
        invoke: (command: string) => Promise.resolve(answers[command] ?? null),
        loadDocument: () => fetch('/large-document.json').then((r) => r.text()),
        saveChanges(parts: (string | number)[], _base: number | undefined, _length: number, keep: boolean) {
          base = parts.map((part) => (typeof part === 'number' ? base[part] : part));
          if (!keep) saves.push(base.join(''));
          return Promise.resolve({ value: null, document: ++id });
        },
      };
    });
    const page = await context.newPage();
    const errors: string[] = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const figures: string[] = [`document ${(text.length / 1e6).toFixed(1)} MB`];

    await timed(figures, 'load to first view', async () => {
      await page.goto(suite.server.url);
      await page.waitForSelector('#root > *', { timeout: 300_000 });
    });
    figures.push(`heap after load ${await heapMegabytes(page)} MB`);

    for (const tab of await page.locator('.view-tab').all()) {
      const name = (await tab.textContent())!.trim();
      await timed(figures, `view ${name}`, async () => {
        await tab.click();
        await page.waitForSelector('.view-tab.active', { timeout: 300_000 });
        expect(await tab.getAttribute('class')).toContain('active');
      });
    }
    await timed(figures, 'journal', () => page.locator('.nav-item', { hasText: 'Sessions' }).click());
    await timed(figures, 'archives', () => page.locator('.nav-item', { hasText: 'Archives' }).click());
    await page.locator('.nav-item', { hasText: 'Tâches' }).click();
    await page.locator('.view-tab', { hasText: 'Liste' }).click();
    await timed(figures, 'details of a task', async () => {
      await page.locator('tr[data-task-id]').first().click();
      await page.waitForSelector('.details');
    });

    await timed(figures, 'a change saved', async () => {
      await page.locator('button[title="Passer en mode nuit"]').click();
      await page.waitForFunction(() => (window as unknown as { largeSaves: string[] }).largeSaves.length > 0, null, {
        timeout: 300_000,
      });
    });
    const saved = JSON.parse(
      await page.evaluate(() => (window as unknown as { largeSaves: string[] }).largeSaves.at(-1)!),
    );
    expect(saved.tasks).toHaveLength(suiteSize.projects * suiteSize.tasksPerProject);
    expect(saved.settings.theme).toBe('dark');
    figures.push(`heap at the end ${await heapMegabytes(page)} MB`);
    expect(errors).toEqual([]);
    console.log(`large document in Chromium: ${figures.join(', ')}`);
    await context.close();
  }, 600_000);
});
