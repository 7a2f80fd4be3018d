// The groups view and the timeline in Chromium, on the example data of a first start and on small fixtures.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { dayFromToday, fixtureDocument } from './view-fixtures';

const suite = useBrowserSuite();

async function openTab(page: Page, label: string, selector: string) {
  await page.locator('.view-tab', { hasText: label }).click();
  await page.waitForSelector(selector);
}

describe('timeline on the example data', () => {
  it('draws every example task as a bar in tree order, with today marked and scrolled into view', async () => {
    const page = await suite.open(); // first start: the example data is added
    await openTab(page, 'Chronologie', '.timeline');
    expect(await page.locator('.tl-row .tl-title').allTextContents()).toEqual([
      'Refonte du site web vitrine',
      'Maquettes des pages',
      'Intégration HTML / CSS',
      'Menu de navigation responsive',
      'Recette et mise en ligne',
      'Organisation du salon professionnel',
      'Réservation du stand',
      'Supports de communication',
      'Kakémono et affiches',
      'Logistique et transport du matériel',
      'Rédaction de la documentation produit',
      'Plan et inventaire des documents',
      "Guide d'installation",
      'Fiches techniques',
    ]);
    expect(await page.locator('.tl-unplanned').count()).toBe(0);
    // The axis runs from 37 days ago (first bar 30 days ago, minus a week) to 61 days ahead (last bar + 21).
    expect(await page.locator('.tl-day').count()).toBe(37 + 61 + 1);
    const first = page.locator('.tl-row').first();
    expect(await first.locator('.tl-label').getAttribute('style')).toContain('padding-left: 12px');
    expect(await page.locator('.tl-row').nth(3).locator('.tl-label').getAttribute('style')).toContain(
      'padding-left: 52px',
    );
    const bar = first.locator('.tl-bar');
    expect(await bar.getAttribute('class')).toBe('tl-bar is-done');
    expect(
      await bar.evaluate((el) => [el.style.left, el.style.width, el.style.getPropertyValue('--bar-color')]),
    ).toEqual([`${7 * 32 + 2}px`, `${29 * 32 - 4}px`, '#0C66E4']);
    expect(await page.locator('.tl-day.today').textContent()).toBe(String(Number(dayFromToday(0).slice(8))));
    expect(await page.locator('.tl-today-line').evaluate((el) => el.style.left)).toBe(`${280 + 37 * 32 + 16}px`);
    const scroll = await page.locator('.timeline-scroll').evaluate((el) => [el.scrollLeft, el.clientWidth]);
    expect(Math.abs(scroll[0] - (37 * 32 - scroll[1] / 3))).toBeLessThan(1);
    expect(await page.locator('.tl-corner').textContent()).toBe("TâcheAujourd'hui");
  });
});

describe('timeline on a small document', () => {
  it('lists undated tasks as chips and shows the empty text when nothing is dated', async () => {
    const doc = fixtureDocument(
      [
        { id: 'AAAAAA', title: 'Sans date' },
        { id: 'BBBBBB', title: 'Fille datée', parentId: 'AAAAAA', endDate: dayFromToday(3) },
        { id: 'CCCCCC', title: 'Orpheline', status: 'done' },
      ],
      [],
      'timeline',
    );
    const page = await suite.open({ document: doc });
    await page.waitForSelector('.timeline');
    expect(await page.locator('.tl-unplanned .section-label').textContent()).toBe('Non planifiées (2)');
    expect(
      (await page.locator('.tl-unplanned .chip').allTextContents()).map((t) => t.replace(/\s+/g, ' ').trim()),
    ).toEqual(['Sans date À faire', 'Orpheline Terminé']);
    expect(await page.locator('.tl-row .tl-title').allTextContents()).toEqual(['Fille datée']);
    await page.locator('.chip', { hasText: 'Orpheline' }).click();
    await page.waitForSelector('.chip.selected');

    await page.locator('#global-search').fill('orph');
    expect(await page.locator('.tl-empty').textContent()).toBe(
      "Aucune tâche datée. Ajoutez une date de début ou de fin pour l'afficher ici.",
    );
    expect(await page.locator('.tl-day').count()).toBe(29);
  });
});

describe('groups view on the example data', () => {
  it('shows a section per group with count and progress, and unfolds a task into its sub-tasks', async () => {
    const page = await suite.open();
    await openTab(page, 'Groupes', '.groups-view');
    const titles = await page.locator('.group-section-title').allTextContents();
    expect(titles).toEqual(['Site web', 'Communication', 'Produit']);
    const header = page.locator('.group-section-header').first();
    expect(await header.locator('.board-count').textContent()).toBe('1');
    expect(await header.locator('.progress').getAttribute('title')).toBe('1 / 1 terminée(s)');
    const rows = page.locator('.group-section').first().locator('.group-row');
    expect(await rows.count()).toBe(1);
    await rows.first().locator('.tree-toggle').click();
    expect(await rows.locator('.group-row-title').allTextContents()).toEqual([
      'Refonte du site web vitrine',
      'Maquettes des pages',
      'Intégration HTML / CSS',
      'Recette et mise en ligne',
    ]);
    expect(await rows.nth(1).getAttribute('style')).toContain('padding-left: 36px');
    // Folding the section hides its rows; the create button does not fold it.
    await header.click();
    expect(await rows.count()).toBe(0);
    await header.locator('button[title="Créer une tâche dans ce groupe"]').click();
    await page.waitForSelector('[role="dialog"]');
    expect(await page.locator('.group-section').first().locator('.group-rows').count()).toBe(0);
  });

  it('puts tasks of a missing group under "Sans groupe" and shows empty groups', async () => {
    const doc = fixtureDocument(
      [{ id: 'AAAAAA', title: 'Égarée', groupId: 'disparu' }],
      [{ id: 'g-vide', name: 'Vide', color: '#E56910' }],
      'groups',
    );
    const page = await suite.open({ document: doc });
    await page.waitForSelector('.groups-view');
    expect(await page.locator('.group-section-title').allTextContents()).toEqual(['Vide', 'Sans groupe']);
    expect(await page.locator('.group-empty').textContent()).toBe('Aucune tâche');
    expect(await page.locator('.group-section').first().locator('.progress').count()).toBe(0);
    expect(
      await page
        .locator('.group-section .group-dot')
        .nth(1)
        .evaluate((el) => getComputedStyle(el).backgroundColor),
    ).toBe('rgb(133, 144, 162)');
  });
});

describe('long documents', () => {
  const many = (n: number, fields: (i: number) => object) =>
    Array.from({ length: n }, (_, i) => ({
      id: `T${String(i).padStart(5, '0')}`,
      title: `Tâche ${i}`,
      order: i,
      ...fields(i),
    }));

  it('draws the rows of a long timeline near the visible part only, each at its place', async () => {
    const doc = fixtureDocument(
      many(500, (i) => ({ startDate: dayFromToday(i % 40) })),
      [],
      'timeline',
    );
    const page = await suite.open({ document: doc });
    await page.waitForSelector('.tl-row');
    expect(await page.locator('.tl-row').count()).toBeLessThan(150);
    const scroller = page.locator('.timeline-scroll');
    await scroller.evaluate((el) => (el.scrollTop = el.scrollHeight));
    const last = page.locator('.tl-row').last();
    await expect
      .poll(() =>
        last.evaluate((row) => row.getBoundingClientRect().top - row.parentElement!.getBoundingClientRect().top),
      )
      .toBe(499 * 40);
    expect(await page.locator('.tl-row').count()).toBeLessThan(150);
  });

  it('draws a long list of undated tasks as the user scrolls, the label counting them all', async () => {
    const page = await suite.open({
      document: fixtureDocument(
        many(700, () => ({})),
        [],
        'timeline',
      ),
    });
    await page.waitForSelector('.tl-unplanned .chip');
    expect(await page.locator('.tl-unplanned .section-label').textContent()).toBe('Non planifiées (700)');
    expect(await page.locator('.chip').count()).toBeLessThan(700);
    for (let i = 0; i < 30 && (await page.locator('.chip').count()) < 700; i++) {
      await page.locator('.tl-unplanned-scroll').evaluate((el) => (el.scrollTop = el.scrollHeight));
      await page.waitForTimeout(50);
    }
    expect(await page.locator('.chip').count()).toBe(700);
  });

  it('draws a long groups view as the user scrolls, down to its last section', async () => {
    const groups = [
      { id: 'g1', name: 'Premier', color: '#0C66E4' },
      { id: 'g2', name: 'Dernier', color: '#E56910' },
    ];
    const doc = fixtureDocument(
      many(400, (i) => ({ groupId: i < 399 ? 'g1' : 'g2' })),
      groups,
      'groups',
    );
    const page = await suite.open({ document: doc });
    await page.waitForSelector('.group-row');
    expect(await page.locator('.group-row').count()).toBeLessThan(400);
    expect(await page.locator('.group-section-header .board-count').first().textContent()).toBe('399');
    for (let i = 0; i < 30 && (await page.locator('.group-section-title', { hasText: 'Dernier' }).count()) === 0; i++) {
      await page.locator('.content-view').evaluate((el) => (el.scrollTop = el.scrollHeight));
      await page.waitForTimeout(50);
    }
    expect(await page.locator('.group-row').count()).toBe(400);
    expect(await page.locator('.group-section').last().locator('.group-row-title').textContent()).toBe('Tâche 399');
  });
});

describe('a timeline over years', () => {
  it('draws the day cells near the visible part only, the last one at its place', async () => {
    const doc = fixtureDocument(
      [{ id: 'AAAAAA', title: 'Lointaine', startDate: dayFromToday(0), endDate: dayFromToday(1500) }],
      [],
      'timeline',
    );
    const page = await suite.open({ document: doc });
    await page.waitForSelector('.tl-row');
    const days = 7 + 1500 + 21 + 1;
    expect(await page.locator('.tl-day').count()).toBeLessThan(400);
    await page.locator('.timeline-scroll').evaluate((el) => (el.scrollLeft = el.scrollWidth));
    await expect
      .poll(async () => {
        const cell = page.locator('.tl-day').last();
        return cell.evaluate((el) => el.getBoundingClientRect().left - el.parentElement!.getBoundingClientRect().left);
      })
      .toBe((days - 1) * 32);
    expect(await page.locator('.tl-day').count()).toBeLessThan(400);
  });
});
