// Details of the screen that once went wrong, in Chromium: month labels, the journal composer keeping its text,
// shortcuts behind a confirmation, a deleted group in the details panel, and a few measures of the layout.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storedDocument } from '../harness/browser';
import { useBrowserSuite } from '../harness/browser-suite';
import { documentOf, march, projectDocument, sessionRecord, taskRecord } from '../fixtures/journal-document';
import { dayFromToday, fixtureDocument } from './view-fixtures';
import { chooseIn } from './listbox-gestures';

const suite = useBrowserSuite();
const poll = <T>(read: () => Promise<T> | T) => expect.poll(read, { timeout: 10_000 });

const LONG_TITLE =
  'Une sous-tâche au titre très long qui ne tient pas dans la pastille de portée du journal des sessions';

async function openJournal(document: unknown): Promise<Page> {
  const page = await suite.open({ document });
  await page.locator('.nav-item', { hasText: 'Sessions' }).click();
  await page.locator('.sessions-page').waitFor();
  return page;
}

describe('timeline', () => {
  it('starts every month label with a capital letter', async () => {
    const page = await suite.open({
      document: fixtureDocument(
        [{ id: 'AAAAAA', title: 'Long', startDate: dayFromToday(-40), endDate: dayFromToday(100) }],
        [],
        'timeline',
      ),
    });
    await page.locator('.timeline').waitFor();
    const scroll = page.locator('.timeline-scroll');
    const labels = new Set<string>();
    // The header draws the months in view: scroll along the whole axis.
    for (let left = 0; ; left += 600) {
      await scroll.evaluate((el, x) => el.scrollTo({ left: x }), left);
      await page.waitForTimeout(50);
      for (const text of await page.locator('.tl-month span').allInnerTexts()) labels.add(text);
      if (await scroll.evaluate((el) => el.scrollLeft + el.clientWidth >= el.scrollWidth - 1)) break;
    }
    expect(labels.size).toBeGreaterThanOrEqual(5);
    for (const label of labels) expect(label).toMatch(/^\p{Lu}\p{Ll}+ \d{4}$/u);
  });

  it('pads its "Tâche" corner as its rows', async () => {
    const page = await suite.open({
      document: fixtureDocument([{ id: 'AAAAAA', title: 'Jalon', startDate: dayFromToday(1) }], [], 'timeline'),
    });
    await page.locator('.tl-row').waitFor();
    const padding = (css: string) =>
      page
        .locator(css)
        .first()
        .evaluate((el) => getComputedStyle(el).paddingLeft);
    expect(await padding('.tl-corner')).toBe(await padding('.tl-row .tl-label'));
  });
});

describe('journal composer', () => {
  it("keeps the text typed while the journal enters, changes and leaves a task's history", async () => {
    const page = await openJournal(projectDocument());
    await page.getByRole('button', { name: 'Nouvelle session' }).click();
    await page.waitForFunction(() => document.activeElement?.closest('.session-editor') != null);
    await page.keyboard.type('Point en cours de rédaction');
    const general = page.locator('.session-editor textarea').first();
    const steps = [
      () => page.locator('.commit-row', { hasText: 'Réunion de lancement' }).click(), // enters a history
      async () => {
        await page.locator('.scope-filter > button').click();
        await page.locator('.radio-list > button', { hasText: 'Déploiement' }).click(); // changes its scope
      },
      () => page.getByRole('button', { name: 'Toutes les sessions' }).click(), // leaves it
    ];
    for (const step of steps) {
      await step();
      await expect(general.inputValue()).resolves.toBe('Point en cours de rédaction');
    }
  });
});

describe('global shortcuts behind a confirmation', () => {
  it('do nothing while the delete confirmation is open', async () => {
    const page = await suite.open({
      document: fixtureDocument([{ id: 'AAAAAA', title: 'Garder', archived: true }], [], 'list'),
    });
    await page.locator('.nav-item', { hasText: 'Archives' }).click();
    await page.locator('tr', { hasText: 'Garder' }).click();
    await chooseIn(
      page,
      page.locator('aside.details .status-cell').getByRole('combobox', { name: 'Statut' }),
      'Terminé',
    ); // a change Ctrl+Z would undo
    await poll(async () => (await storedDocument(page)).tasks[0].status).toBe('done');
    await page.locator('aside.details').getByTitle('Supprimer définitivement').click();
    const confirmation = page.getByRole('dialog');
    await confirmation.waitFor();
    await confirmation.locator('button', { hasText: 'Annuler' }).focus();
    for (const key of ['c', '/', 'Control+z', 'Control+y']) await page.keyboard.press(key);
    await page.waitForTimeout(200);
    expect(await page.locator('[role="dialog"]').count()).toBe(1); // no task form over it
    expect(await page.evaluate(() => document.activeElement?.id)).not.toBe('global-search');
    expect((await storedDocument(page)).tasks[0].status).toBe('done'); // nothing undone
  });
});

describe('details panel', () => {
  it('shows "Aucun groupe" for a task whose group no longer exists', async () => {
    const page = await suite.open({
      document: fixtureDocument(
        [{ id: 'AAAAAA', title: 'Orpheline', groupId: 'g-gone' }],
        [{ id: 'g-web', name: 'Site web', color: '#0C66E4' }],
        'list',
      ),
    });
    await page.locator('tr', { hasText: 'Orpheline' }).click();
    const group = page.locator('aside.details .details-fields').getByRole('combobox', { name: 'Groupe' });
    await group.waitFor();
    expect(await group.textContent()).toBe('Aucun groupe');
    await group.click();
    expect(await page.getByRole('listbox').locator('[aria-selected="true"]').allTextContents()).toEqual([
      'Aucun groupe',
    ]);
  });
});

describe('layout', () => {
  const journalDocument = () =>
    documentOf([
      taskRecord('A00001', {
        title: `Projet ${LONG_TITLE}`,
        status: 'inprogress',
        sessions: [sessionRecord(march(3), ['Cadrage'], [['B00001', ['Croquis']]])],
      }),
      taskRecord('B00001', { parentId: 'A00001', title: LONG_TITLE }),
    ]);

  it('cuts a long scope chip with an ellipsis and shows its full title on hover', async () => {
    const page = await openJournal(journalDocument());
    await page.locator('.commit-row').first().click(); // the history shows each sub-session under its chip
    const title = page.locator('.sub-sessions .scope-chip [data-full]');
    const sizes = await title.evaluate((el) => [el.scrollWidth, el.clientWidth, getComputedStyle(el).textOverflow]);
    expect(sizes[0]).toBeGreaterThan(sizes[1] as number);
    expect(sizes[2]).toBe('ellipsis');
    await title.hover();
    await poll(() => page.locator('.tooltip').textContent()).toBe(LONG_TITLE);
  });

  it("keeps the history title's icon at its size beside a long title, and page headings sit flush", async () => {
    const page = await openJournal(journalDocument());
    expect(await page.locator('.content-header h1').evaluate((el) => getComputedStyle(el).marginTop)).toBe('0px');
    await page.locator('.commit-row').first().click();
    const icon = page.locator('.history-title-row > svg').first();
    await icon.waitFor();
    const [width, declared] = await icon.evaluate((el) => [
      el.getBoundingClientRect().width,
      Number(el.getAttribute('width')),
    ]);
    expect(width).toBe(declared);
  });

  it('makes the checked entry of a radio list bold', async () => {
    const page = await openJournal(projectDocument());
    await page.locator('.commit-row', { hasText: 'Réunion de lancement' }).click();
    await page.locator('.scope-filter > button').click();
    const weight = (css: string) =>
      page
        .locator(css)
        .first()
        .evaluate((el) => Number(getComputedStyle(el).fontWeight));
    expect(await weight('.radio-list > button.checked .popover-item-title')).toBeGreaterThanOrEqual(600);
    expect(await weight('.radio-list > button:not(.checked) .popover-item-title')).toBeLessThan(600);
  });
});
