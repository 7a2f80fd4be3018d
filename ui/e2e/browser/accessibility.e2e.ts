// An automatic accessibility audit (axe-core, injected into the page) of every screen state of the program:
// the views, the details panels, the journal, the composer, every popover and every dialog, each in the
// light and the dark theme. Any violation fails, with the rule, the element and what axe says about it.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useBrowserSuite } from '../harness/browser-suite';
import { audit, setTheme } from './axe-audit';

const suite = useBrowserSuite();

const tab = (page: Page, name: string) => page.locator('.view-tab', { hasText: name }).click();
const nav = (page: Page, name: string) => page.locator('.sidebar .nav-item', { hasText: name }).first().click();
const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true }).first().click();
const titled = (page: Page, title: string) => page.locator(`[title="${title}"]`).first().click();
const openRow = (page: Page, title: string) =>
  page.locator('.issue-table .cell-title', { hasText: title }).first().click();

async function openSubtask(page: Page) {
  await page.locator('.issue-table tbody tr', { hasText: 'Organisation du salon' }).locator('.tree-toggle').click();
  await openRow(page, 'Supports de communication');
}
async function openHistory(page: Page) {
  await openRow(page, 'Organisation du salon');
  await page.locator('.sessions-link').click();
  await page.waitForSelector('.history-header');
}
async function openJournal(page: Page) {
  await nav(page, 'Sessions');
  await page.waitForSelector('.sessions-page');
}
// Opens the themed list of a picker and waits for its options.
async function openPicker(page: Page, trigger: string) {
  await page.locator(trigger).first().click();
  await page.waitForSelector('[role="listbox"] [role="option"]');
}
// Makes "Organisation du salon" repeat every few weeks from its details panel: the number field shows.
async function repeatEveryFewWeeks(page: Page) {
  await openRow(page, 'Organisation du salon');
  await openPicker(page, '.details-fields [role="combobox"][aria-label="Répéter"]');
  await page.getByRole('option', { name: 'Toutes les … semaines' }).click();
  await page.waitForSelector('.details-fields input.repeat-every');
}

const states: [string, (page: Page) => Promise<unknown>][] = [
  ['list view', async () => {}],
  ['board view', (page) => tab(page, 'Tableau')],
  [
    'groups view',
    async (page) => {
      await tab(page, 'Groupes');
      await page.locator('.group-row .tree-toggle').first().click();
    },
  ],
  ['timeline view', (page) => tab(page, 'Chronologie')],
  [
    'timeline with a selected bar and its undated area folded',
    async (page) => {
      await tab(page, 'Chronologie');
      await page.locator('.tl-row .tl-label').first().click();
      const fold = page.locator('.tl-unplanned-toggle');
      if ((await fold.count()) > 0) await fold.click(); // when the examples leave tasks undated
    },
  ],
  [
    'board with the details panel',
    async (page) => {
      await tab(page, 'Tableau');
      await page.locator('.board-column').last().locator('.card').first().click();
    },
  ],
  ['archives', (page) => nav(page, 'Archives')],
  [
    'page of the day',
    async (page) => {
      // The first example task ended two days ago: back to "À faire", it is late.
      await openPicker(page, '.issue-table .col-status [role="combobox"]');
      await page.getByRole('option', { name: 'À faire' }).click();
      await nav(page, "Aujourd'hui");
      await page.waitForSelector('.today-section');
    },
  ],
  ['page of the day with nothing to finish', (page) => nav(page, "Aujourd'hui")],
  ['details panel of a top-level task', (page) => openRow(page, 'Organisation du salon')],
  ['details panel of a sub-task', openSubtask],
  ['journal', openJournal],
  ['history of a task', openHistory],
  [
    'composer',
    async (page) => {
      await openJournal(page);
      await button(page, 'Nouvelle session');
      await page.locator('.add-placeholder').click();
    },
  ],
  [
    'in-progress popover',
    async (page) => {
      await openJournal(page);
      await page.locator('.sessions-toolbar .menu-anchor > button').click();
    },
  ],
  [
    'scope popover',
    async (page) => {
      await openHistory(page);
      await page.locator('.scope-filter > button').click();
    },
  ],
  ['status list of a row', (page) => openPicker(page, '.issue-table .col-status [role="combobox"]')],
  [
    'importance list of a card',
    async (page) => {
      await tab(page, 'Tableau');
      await openPicker(page, '.card [role="combobox"][aria-label="Importance"]');
    },
  ],
  [
    'group list of the details panel',
    async (page) => {
      await openRow(page, 'Organisation du salon');
      await openPicker(page, '.details-fields [role="combobox"][aria-label="Groupe"]');
    },
  ],
  [
    'parent list of the details panel',
    async (page) => {
      await openSubtask(page);
      await openPicker(page, '.details-fields [role="combobox"][aria-label="Tâche parente"]');
    },
  ],
  [
    'calendar of the details panel',
    async (page) => {
      await openRow(page, 'Organisation du salon');
      await page.locator('.details-fields .date-field button').first().click();
      await page.waitForSelector('.calendar [role="grid"]');
    },
  ],
  [
    'calendar of the details panel closed, kept built out of sight',
    async (page) => {
      await openRow(page, 'Organisation du salon');
      await page.locator('.details-fields .date-field button').first().click();
      await page.waitForSelector('.calendar [role="grid"]');
      await page.keyboard.press('Escape');
      await page.waitForSelector('.calendar.closed', { state: 'hidden' });
    },
  ],
  [
    'the journal\'s "En cours" menu opened, then closed',
    async (page) => {
      await openJournal(page);
      await page.locator('.sessions-toolbar .menu-anchor > button').click();
      await page.waitForSelector('.popover[role="dialog"]');
      await page.locator('.sessions-toolbar .menu-anchor > button').click();
      await page.waitForSelector('.popover.closed', { state: 'hidden' });
    },
  ],
  [
    'target list of the composer',
    async (page) => {
      await openJournal(page);
      await button(page, 'Nouvelle session');
      await openPicker(page, '.composer-target [role="combobox"]');
    },
  ],
  [
    'repeat number field of the details panel, refusing a number, and the marks of the list',
    async (page) => {
      await repeatEveryFewWeeks(page);
      await page.locator('.details-fields input.repeat-every').fill('0');
      await page.keyboard.press('Enter');
      await page.waitForSelector('.repeat-error');
    },
  ],
  [
    'repeat marks of the board',
    async (page) => {
      await repeatEveryFewWeeks(page);
      await tab(page, 'Tableau');
      await page.waitForSelector('.card .repeat-mark');
    },
  ],
  [
    'repeat list of the task form',
    async (page) => {
      await button(page, 'Créer');
      await openPicker(page, '.modal [role="combobox"][aria-label="Répéter"]');
    },
  ],
  ['task form', (page) => button(page, 'Créer')],
  [
    'calendar of the task form',
    async (page) => {
      await button(page, 'Créer');
      await page.locator('.modal .date-field button').first().click();
      await page.waitForSelector('.calendar [role="grid"]');
    },
  ],
  ['settings dialog', (page) => titled(page, 'Paramètres')],
  [
    'settings dialog with a reminder time that is none',
    async (page) => {
      await titled(page, 'Paramètres');
      await page.getByLabel('Heure du rappel').fill('25:00');
      await page.waitForSelector('#reminder-time-error');
    },
  ],
  [
    'import dialog',
    async (page) => {
      await titled(page, 'Paramètres');
      await page.locator('.modal input[type="file"]').setInputFiles({
        name: 'sauvegarde.json',
        mimeType: 'application/json',
        buffer: Buffer.from('{"version":1,"tasks":[],"groups":[]}'),
      });
      await page.waitForSelector('[role="dialog"][aria-label="Importer la sauvegarde"]');
    },
  ],
  ['new group dialog', (page) => titled(page, 'Nouveau groupe')],
  [
    'group edit dialog',
    async (page) => {
      await page.locator('.sidebar .group-item').first().hover();
      await titled(page, 'Modifier le groupe');
    },
  ],
  [
    'task deletion dialog',
    async (page) => {
      await openSubtask(page);
      await titled(page, 'Supprimer la sous-tâche');
    },
  ],
  [
    'session deletion dialog',
    async (page) => {
      await openHistory(page);
      await page.locator('.commit-row').first().hover();
      await page.locator('.commit-row [title="Supprimer"]').first().click();
      await page.waitForSelector('[role="dialog"]');
    },
  ],
  [
    'shortcut sheet',
    async (page) => {
      await page.keyboard.press('?');
      await page.waitForSelector('[role="dialog"][aria-label="Raccourcis clavier"]');
    },
  ],
  [
    'skip link and capture chips of a new task',
    async (page) => {
      await page.keyboard.press('Tab'); // "Aller aux tâches" shown
      await button(page, 'Créer');
      await page.keyboard.type('Réviser le budget demain !4 #Site web');
      await page.waitForSelector('.title-chips .title-chip');
    },
  ],
  [
    'board card unfolded, renamed in place',
    async (page) => {
      await tab(page, 'Tableau');
      const card = page.locator('.card', { hasText: 'Organisation du salon' }).first();
      await card.focus();
      await page.keyboard.press('Shift+ArrowRight');
      await card.locator('.subtask-links').waitFor();
      await page.keyboard.press('F2');
      await page.waitForSelector('.rename-field');
    },
  ],
  [
    'delete confirmation from the keyboard',
    async (page) => {
      await page.locator('.issue-table tbody tr').first().focus();
      await page.keyboard.press('Delete');
      await page.waitForSelector('[role="dialog"]');
    },
  ],
  [
    'group editor',
    async (page) => {
      await page.locator('.sidebar').getByRole('button', { name: 'Nouveau groupe' }).click();
      await page.waitForSelector('[role="radiogroup"]');
    },
  ],
  [
    'question before dropping a new task',
    async (page) => {
      await button(page, 'Créer');
      await page.keyboard.type('Brouillon');
      await page.keyboard.press('Escape');
      await page.waitForSelector('[role="dialog"][aria-label="Abandonner la nouvelle tâche ?"]');
    },
  ],
];

describe('accessibility audit', () => {
  it.each(states)('%s has no violation in either theme', async (_name, reach) => {
    const page = await suite.open();
    await reach(page);
    const found: string[] = [];
    for (const theme of ['light', 'dark'] as const) {
      await setTheme(page, theme);
      found.push(...(await audit(page)).map((line) => `${theme}: ${line}`));
    }
    await page.context().close();
    expect(found.join('\n')).toBe('');
  });
});
