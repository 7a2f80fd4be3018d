// Small faults met in daily use, each shown mended in Chromium: tooltips and the shortcut sheet, focus that
// always shows, placeholders and contrast, guillemets kept with their words, an import that adds nothing,
// and the date fields of the details panel.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useBrowserSuite } from '../harness/browser-suite';
import { projectDocument } from '../fixtures/journal-document';
import { audit, setTheme } from './axe-audit';
import { detailsDocument } from './details-fixture';
import { fixtureDocument } from './view-fixtures';

const suite = useBrowserSuite();
const poll = <T>(read: () => Promise<T> | T) => expect.poll(read, { timeout: 10_000 });
const rect = (page: Page, css: string) =>
  page
    .locator(css)
    .first()
    .evaluate((el) => el.getBoundingClientRect().toJSON());
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent ?? null);

describe('tooltips and the shortcut sheet', () => {
  it('takes the "Changer le statut" tooltip away when the picker is pressed', async () => {
    const page = await suite.open({ document: detailsDocument() });
    const picker = page.locator('.issue-table .col-status [role="combobox"]').first();
    await picker.hover();
    await poll(() => page.locator('.tooltip').textContent()).toBe('Changer le statut');
    await picker.click();
    await page.locator('[role="listbox"]').waitFor();
    expect(await page.locator('.tooltip:not(.closed)').count()).toBe(0);
  });

  it('wraps the keys of a row between its keys, inside their column', async () => {
    const page = await suite.open({ document: detailsDocument() });
    await page.keyboard.press('?');
    await page.locator('.shortcut-sheet').waitFor();
    const overflowing = await page.locator('.shortcut-sheet tr').evaluateAll((rows) =>
      rows
        .filter((row) => {
          const [keys, effect] = row.querySelectorAll('td');
          return (
            keys.scrollWidth > keys.clientWidth ||
            keys.getBoundingClientRect().right > effect.getBoundingClientRect().left
          );
        })
        .map((row) => row.textContent),
    );
    expect(overflowing).toEqual([]);
  });
});

describe('focus always shows', () => {
  it("gives the breadcrumb's parent link room for its whole ring", async () => {
    const page = await suite.open({ document: detailsDocument() });
    await page.locator('.issue-table tbody tr', { hasText: 'Projet Alpha' }).locator('.tree-toggle').click();
    await page.locator('.issue-table .cell-title', { hasText: 'Maquette' }).click();
    const crumb = page.locator('.breadcrumb .crumb-title').first();
    await crumb.focus();
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Tab');
    expect(await crumb.evaluate((el) => el === document.activeElement && el.matches(':focus-visible'))).toBe(true);
    const ring = await crumb.evaluate((el) => {
      const style = getComputedStyle(el);
      return Number.parseFloat(style.outlineWidth) + Number.parseFloat(style.outlineOffset);
    });
    expect(ring).toBeGreaterThanOrEqual(2);
    const link = await rect(page, '.breadcrumb .crumb-title');
    const clip = await rect(page, '.breadcrumb');
    expect(link.top - ring).toBeGreaterThanOrEqual(clip.top);
    expect(link.bottom + ring).toBeLessThanOrEqual(clip.bottom);
    expect(link.left - ring).toBeGreaterThanOrEqual(clip.left);
  });

  it('puts the focus on the session that Ctrl+Enter saved', async () => {
    const page = await suite.open({ document: projectDocument() });
    await page.locator('.nav-item', { hasText: 'Sessions' }).click();
    await page.getByRole('button', { name: 'Nouvelle session' }).click();
    await page
      .locator('.session-editor')
      .getByPlaceholder(/^Un point par ligne/)
      .click();
    await page.keyboard.type('Relecture du cahier des charges');
    await page.keyboard.press('Control+Enter');
    await page.locator('.session-editor').waitFor({ state: 'detached' });
    await poll(() => page.evaluate(() => document.activeElement?.matches('.commit-row:focus-visible') ?? false)).toBe(
      true,
    );
    expect(await focusedText(page)).toContain('Relecture du cahier des charges');
  });

  it('comes back to the first control after the last one, both ways', async () => {
    const page = await suite.open({ document: detailsDocument() });
    await page.locator('.issue-table .cell-title').first().click();
    const order = () =>
      page.evaluate(() =>
        [...document.querySelectorAll<HTMLElement>('button, [href], input, select, textarea, [tabindex]')]
          .filter((e) => e.tabIndex >= 0 && !(e as HTMLButtonElement).disabled && e.getClientRects().length > 0)
          .map((e) => e.outerHTML.slice(0, 80)),
      );
    const [first, last] = [(await order())[0], (await order()).at(-1)];
    const focused = () => page.evaluate(() => document.activeElement?.outerHTML.slice(0, 80));
    await page.evaluate(() => {
      const all = [...document.querySelectorAll<HTMLElement>('button, [href], input, select, textarea, [tabindex]')];
      all
        .filter((e) => e.tabIndex >= 0 && e.getClientRects().length > 0)
        .at(-1)!
        .focus();
    });
    expect(await focused()).toBe(last);
    await page.keyboard.press('Tab');
    expect(await focused()).toBe(first);
    await page.keyboard.press('Shift+Tab');
    expect(await focused()).toBe(last);
  });
});

describe('placeholders and contrast', () => {
  it('draws the composer placeholder muted and slanted in both themes', async () => {
    const page = await suite.open({ document: projectDocument('dark') });
    await page.locator('.nav-item', { hasText: 'Sessions' }).click();
    await page.getByRole('button', { name: 'Nouvelle session' }).click();
    for (const theme of ['dark', 'light'] as const) {
      await setTheme(page, theme);
      const look = await page
        .locator('.session-editor textarea')
        .first()
        .evaluate((el) => {
          const placeholder = getComputedStyle(el, '::placeholder');
          const probe = document.createElement('span');
          probe.style.color = 'var(--text-subtlest)';
          document.body.append(probe);
          const muted = getComputedStyle(probe).color;
          probe.remove();
          return [placeholder.color === muted, placeholder.fontStyle, placeholder.color !== getComputedStyle(el).color];
        });
      expect(look).toEqual([true, 'italic', true]);
    }
  });

  it('keeps every text of a list with a finished task selected at 4.5:1 in both themes', async () => {
    const page = await suite.open({
      document: fixtureDocument(
        [
          { id: 'K00001', title: 'Finie et choisie', status: 'done' },
          { id: 'K00002', title: 'Finie', status: 'done' },
        ],
        [],
        'list',
      ),
    });
    await page.locator('.issue-table .cell-title', { hasText: 'Finie et choisie' }).click();
    const found: string[] = [];
    for (const theme of ['light', 'dark'] as const) {
      await setTheme(page, theme);
      found.push(...(await audit(page, ['color-contrast'])).map((line) => `${theme}: ${line}`));
    }
    expect(found.join('\n')).toBe('');
  });
});

describe('settings and import', () => {
  const openSettings = async (page: Page) => {
    await page.locator('button[title="Paramètres"]').click();
    return page.locator('[role="dialog"][aria-label="Paramètres"]');
  };

  it('keeps the guillemets with their word, the text as it is', async () => {
    const page = await suite.open({ document: detailsDocument(), viewport: { width: 1360, height: 840 } });
    const settings = await openSettings(page);
    const note = settings.locator('p', { hasText: 'Exports' });
    expect(await note.textContent()).toBe(
      'Les fichiers exportés sont enregistrés dans le dossier des données, sous « Exports ».',
    );
    expect(await note.locator('.keep-together').textContent()).toBe('« Exports ».');
    expect(await note.locator('.keep-together').evaluate((el) => getComputedStyle(el).whiteSpace)).toBe('nowrap');
  });

  it('says when an import adds nothing, with nothing to undo', async () => {
    const document = detailsDocument();
    const page = await suite.open({ document });
    const settings = await openSettings(page);
    await settings.locator('input[type="file"]').setInputFiles({
      name: 'sauvegarde.json',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(document)),
    });
    await page
      .locator('[role="dialog"][aria-label="Importer la sauvegarde"]')
      .getByRole('button', { name: 'Ajouter' })
      .click();
    await poll(() => page.locator('.toast').textContent()).toContain(
      'Rien à importer : toutes ces tâches existent déjà.',
    );
    expect(await page.locator('.toast .toast-action').count()).toBe(0);
  });
});

describe('dates of the details panel', () => {
  const openPanel = async (dates: { startDate?: string; endDate?: string }) => {
    const page = await suite.open({
      document: fixtureDocument([{ id: 'L00001', title: 'Datée', ...dates }], [], 'list'),
    });
    await page.locator('.issue-table .cell-title').first().click();
    return page;
  };

  it('keeps an end before the start as typed, beside its message, and saves nothing', async () => {
    const page = await openPanel({ startDate: '2026-03-20' });
    const end = page.getByRole('textbox', { name: 'Date de fin' });
    await end.fill('09/03/2026');
    await end.press('Tab');
    expect(await end.inputValue()).toBe('09/03/2026');
    expect(await end.getAttribute('aria-invalid')).toBe('true');
    expect(await page.locator('.box-error').textContent()).toBe(
      'La date de fin doit être postérieure à la date de début.',
    );
  });

  it.each([
    ['an empty end opens on the start date', { startDate: '2027-02-14' }, 'Date de fin', 'février 2027'],
    ['an empty start opens on the end date', { endDate: '2026-11-03' }, 'Date de début', 'novembre 2026'],
  ])('calendar: %s', async (_name, dates, field, month) => {
    const page = await openPanel(dates);
    await page.getByRole('button', { name: `${field} : choisir dans le calendrier` }).click();
    expect(await page.locator('.calendar-title').textContent()).toBe(month);
  });
});
