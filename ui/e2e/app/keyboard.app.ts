// The real program with the keyboard alone: reach a card, move it, open its panel and close it, open the
// shortcut sheet and the task form, whose typed text is kept when Escape is pressed by mistake.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { type App, closeAllApps } from '../harness/webdriver';
import { fixtureDocument } from '../browser/view-fixtures';
import { startOnDocument } from './page';
import { waitUntil } from './program';

const KEY = {
  tab: '\uE004',
  enter: '\uE007',
  escape: '\uE00C',
  alt: '\uE00A',
  down: '\uE015',
  right: '\uE014',
  shift: '\uE008',
  control: '\uE009',
  f6: '\uE036',
};

const document = fixtureDocument(
  [
    { id: 'AAAAAA', title: 'Alpha', status: 'todo' },
    { id: 'BBBBBB', title: 'Bravo', status: 'todo' },
    { id: 'CCCCCC', title: 'Charlie', status: 'inprogress' },
  ],
  [],
  'board',
);

let app: App;
beforeAll(async () => {
  app = await startOnDocument(document, `document.querySelector('.board .card')`);
});
afterAll(closeAllApps);

const stored = async () => JSON.parse(await app.readData());
const focusedCard = () =>
  app.execute<string | null>(
    `return document.activeElement.closest('.card')?.querySelector('.card-title').textContent ?? null`,
  );
const focusedTitle = () => app.execute<string | null>(`return document.activeElement.getAttribute('title')`);
const dialogOpen = (name: string) =>
  app.execute<boolean>(`return !!document.querySelector('[role="dialog"][aria-label="' + arguments[0] + '"]')`, name);

// Tab until `check` holds, at most `limit` times.
async function tabUntil(check: () => Promise<boolean>, what: string, limit = 40) {
  for (let i = 0; i < limit; i++) {
    if (await check()) return;
    await app.keys(KEY.tab);
  }
  throw new Error(`Tab never reached ${what}`);
}

describe('the program by keyboard', () => {
  test('a card is reached with Tab, moved with Alt+→ into data.json, opened with Enter and closed with Escape', async () => {
    await tabUntil(async () => (await focusedCard()) !== null, 'a card');
    expect(await focusedCard()).toBe('Alpha');
    await app.keys(KEY.down);
    expect(await focusedCard()).toBe('Bravo');
    await app.chord(KEY.alt, KEY.right);
    await waitUntil(
      async () => (await stored()).tasks.find((t: { id: string }) => t.id === 'BBBBBB').status === 'inprogress',
      'the move saved',
    );
    expect(await focusedCard()).toBe('Bravo');

    await app.keys(KEY.enter);
    await app.waitFor(`document.querySelector('.details-title')?.value === 'Bravo'`);
    await tabUntil(async () => (await focusedTitle()) === 'Fermer (Échap)', 'the close button of the panel');
    await app.keys(KEY.escape);
    await app.waitFor(`!document.querySelector('.details')`);
    expect(await focusedCard()).toBe('Bravo');
  });

  test('"?" opens the shortcut sheet, which holds the focus until Escape', async () => {
    await app.keys('?');
    await app.waitFor(`document.querySelector('[role="dialog"][aria-label="Raccourcis clavier"]')`);
    expect(await app.execute<string>(`return document.activeElement.textContent`)).toBe('Fermer');
    for (let i = 0; i < 4; i++) {
      await app.keys(KEY.tab);
      expect(await app.execute<boolean>(`return !!document.activeElement.closest('[role="dialog"]')`)).toBe(true);
    }
    await app.keys(KEY.escape);
    await app.waitFor(`!document.querySelector('[role="dialog"]')`);
    expect(await focusedCard()).toBe('Bravo');
  });

  test('the task form asks before Escape drops a typed title, and Escape on the question keeps it', async () => {
    await app.keys('c');
    await app.waitFor(`document.activeElement?.placeholder === 'Que faut-il faire ?'`);
    await app.keys('Brouillon');
    await app.keys(KEY.escape);
    await app.waitFor(`document.querySelector('[role="dialog"][aria-label="Abandonner la nouvelle tâche ?"]')`);
    expect(await app.execute<string>(`return document.activeElement.textContent`)).toBe('Continuer');
    await app.keys(KEY.escape);
    await app.waitFor(`!document.querySelector('[role="dialog"][aria-label="Abandonner la nouvelle tâche ?"]')`);
    expect(await dialogOpen('Créer une tâche')).toBe(true);
    expect(await app.execute<string>(`return document.querySelector('[role="dialog"] input').value`)).toBe('Brouillon');
    await app.keys(KEY.escape);
    await app.waitFor(`document.querySelector('[role="dialog"][aria-label="Abandonner la nouvelle tâche ?"]')`);
    await app.keys(KEY.tab); // from "Continuer" to "Abandonner"
    await app.keys(KEY.enter);
    await app.waitFor(`!document.querySelector('[role="dialog"]')`);
    expect((await stored()).tasks).toHaveLength(3);
  });

  test('triage keys on a card, a view key and the words of a new title reach data.json', async () => {
    const task = async (title: string) => (await stored()).tasks.find((t: { title: string }) => t.title === title);
    await app.execute(`[...document.querySelectorAll('.card')].find((c) => c.textContent.includes('Charlie')).focus()`);
    await app.keys('3');
    await waitUntil(async () => (await task('Charlie')).status === 'done', 'the status saved');
    await app.chord(KEY.shift, '5'); // read by the key's place, whatever Shift+5 types
    await waitUntil(async () => (await task('Charlie')).importance === 5, 'the importance saved');
    await app.chord(KEY.control, '1');
    await app.waitFor(`document.querySelector('.issue-table') !== null`);
    const region = () =>
      app.execute<string | null>(`return document.activeElement.closest('header, nav, main, aside')?.tagName ?? null`);
    await app.execute(`document.querySelector('.sidebar button').focus()`);
    await app.keys(KEY.f6);
    expect(await region()).toBe('MAIN');
    expect(await app.execute<string>(`return document.activeElement.dataset.navId ?? ''`)).not.toBe('');
    await app.keys(KEY.f6);
    expect(await region()).toBe('HEADER'); // on the search field, which Escape leaves
    await app.keys(KEY.escape);

    await app.keys('c');
    await app.waitFor(`document.activeElement?.placeholder === 'Que faut-il faire ?'`);
    await app.keys('Réunion demain !4');
    await app.waitFor(`document.querySelector('.title-chips')?.textContent.includes('Importance : 4 — Haute')`);
    await app.keys(KEY.enter);
    await waitUntil(async () => (await task('Réunion'))?.importance === 4, 'the new task saved');
    expect((await task('Réunion')).endDate).toMatch(/^\d{4}-\d{2}-\d{2}$/);
  });
});
