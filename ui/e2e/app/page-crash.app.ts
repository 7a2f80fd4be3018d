// The page's web process crashing in the real program: the window loads a fresh page by itself; when that
// page crashes again at once, the window says the display stopped and offers to load it again.
import { afterEach, describe, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { shownWindows, waitUntil, windowColours } from './program';

const STOPPED_TEXT = "L'affichage de Velmora s'est arrêté. Vos données sont enregistrées.";

afterEach(closeAllApps);

// Marks the page now running, so that a page found later without the mark is a new one.
const markPage = (app: App) => app.execute('window.velmoraTestMark = true;');

// Kills every web process of the program and opens a new session on what the window shows next.
async function crashPage(app: App): Promise<void> {
  const webProcesses = app.webProcesses();
  expect(webProcesses.length).toBeGreaterThan(0);
  webProcesses.forEach((pid) => process.kill(pid, 'SIGKILL'));
  await waitUntil(() => webProcesses.every((pid) => !app.webProcesses().includes(pid)), 'the web processes to end');
  await app.reattach();
}

// A page that has run its start-up: the application root is drawn and the host's bridge is there.
const appDrawn = `typeof velmoraHost === 'object' && !!document.querySelector('.app') && !window.velmoraTestMark`;

describe('a crashed page', () => {
  test('is replaced by a fresh page, drawn in the window', async () => {
    const app = await startApp({ ownProcess: true });
    await app.waitFor(`!!document.querySelector('.app')`);
    await markPage(app);
    await crashPage(app);
    await app.waitFor(appDrawn, { timeoutMs: 30_000 });
    await app.invoke('get_data_dir'); // the new page reaches the host
    // What the window shows is the page, not a blank surface.
    const [id] = await shownWindows();
    await waitUntil(async () => (await windowColours(id)) > 20, 'the page drawn in the window');
  });

  test('that crashes again right after its reload shows the stopped page, whose "Recharger" loads it again', async () => {
    const app = await startApp({ ownProcess: true });
    await app.waitFor(`!!document.querySelector('.app')`);
    await markPage(app);
    await crashPage(app);
    await app.waitFor(appDrawn, { timeoutMs: 30_000 });
    await markPage(app);
    await crashPage(app);
    await app.waitFor(`document.body && document.body.innerText.includes(${JSON.stringify(STOPPED_TEXT)})`, {
      timeoutMs: 30_000,
    });
    const button = await app.find('button');
    expect(await app.text(button)).toBe('Recharger');
    expect(await app.execute<boolean>('return document.activeElement === document.querySelector("button")')).toBe(true);
    await app.click(button);
    await app.waitFor(appDrawn, { timeoutMs: 30_000 });
    expect(await app.execute<string>('return location.href')).toBe('velmora://app/index.html');
  });
});
