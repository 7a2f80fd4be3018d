// The accessibility audit of the browser tests: axe-core injected into the page, one line per failing
// element with the rule, the element and axe's explanation.
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';

const AXE_PATH = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// `rules`: only these axe rules, when given (for example ['color-contrast']).
export async function audit(page: Page, rules?: string[]): Promise<string[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: AXE_PATH });
  // Entry animations (panel slide, backdrop fade) would otherwise be measured half-transparent.
  await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => {}))));
  return page.evaluate(async (only) => {
    const options = only
      ? { resultTypes: ['violations'], runOnly: { type: 'rule', values: only } }
      : { resultTypes: ['violations'] };
    const result = await (window as any).axe.run(document, options);
    return result.violations.flatMap((v: any) =>
      v.nodes.map(
        (n: any) =>
          `${v.id} ${n.target.join(' ')} ${n.html.slice(0, 120)} — ${String(n.failureSummary).replace(/\s+/g, ' ')}`,
      ),
    );
  }, rules ?? null);
}

export const setTheme = (page: Page, theme: 'light' | 'dark') =>
  page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
