// The reminder of the tasks due today in the real program, against a stand-in notification service and a
// stand-in tray host on the private session bus: once a day over restarts, not before the chosen time (with the
// window hidden in the tray), nothing when nothing is due, the page of the day on opening it, the tooltip.
import { afterEach, describe, expect, test } from 'vitest';
import { dateFromToday } from '../../core/dates';
import type { Task } from '../../core/document/document';
import { makeTask } from '../../core/test-fixtures';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { FakeNotifications } from './fake-notifications';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { FakeTrayHost, ProgramCopy, requestClose, shownWindows, sleep, waitUntil } from './program';

let trayHost: FakeTrayHost | undefined;
let notifications: FakeNotifications | undefined;
let program: ProgramCopy | undefined;

afterEach(async () => {
  await closeAllApps();
  await program?.remove();
  program = undefined;
  await trayHost?.stop();
  await notifications?.stop();
  trayHost = notifications = undefined;
});

const due = (id: string, title: string, days: number, extra: Partial<Task> = {}) =>
  makeTask(id, null, { title, endDate: dateFromToday(days), ...extra });

// Five due: two late (oldest first), three of the day (by importance); one done, one later, one archived.
const tasks = [
  due('A00001', 'Payer la facture', -1),
  due('A00002', 'Relancer <Dupont> & fils', -3),
  due('A00003', 'Écrire', 0, { importance: 1 }),
  due('A00004', 'Appeler', 0, { importance: 5 }),
  due('A00005', 'Lire', 0),
  due('A00006', 'Finie', -2, { status: 'done' }),
  due('A00007', 'Plus tard', 2),
  due('A00008', 'Rangée', -1, { archived: true }),
];
const fiveDue =
  "5 tâche(s) à terminer aujourd'hui, dont 2 en retard\nRelancer &lt;Dupont&gt; &amp; fils\nPayer la facture\nAppeler\n… et 2 autre(s)";

function dataFile(stored: Task[], reminderTime: string): string {
  const settings = { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false, reminderTime };
  return JSON.stringify({ version: 1, tasks: stored, groups: [], settings }, null, 2);
}

async function start(files: Record<string, string>, clock?: string): Promise<{ app: App; item: string }> {
  const env = clock ? { ...process.env, VELMORA_TEST_CLOCK: clock } : process.env;
  const app = await startApp({ ownProcess: true, env, files });
  return { app, item: await trayHost!.registered() };
}

async function toolTipOf(item: string): Promise<string> {
  const properties = (await trayHost!.request('properties', item)) as { ToolTip: [string, unknown, string, string] };
  return properties.ToolTip[2];
}

const pageTitle = (app: App) => app.execute('return document.querySelector("h1")?.textContent;');

describe('the reminder of the tasks due today', () => {
  test('comes once the first view is drawn when its time has passed, and not again after a restart', async () => {
    trayHost = await FakeTrayHost.start();
    notifications = await FakeNotifications.start();
    const first = await start({ 'data.json': dataFile(tasks, '00:00') });
    const notice = await notifications.notice();
    expect(notice).toMatchObject({
      app: 'Velmora',
      summary: 'Tâches à terminer',
      body: fiveDue,
      actions: ['default', '', 'show', 'Afficher'],
    });
    await trayHost.toolTipChanged(); // trays are told (NewToolTip) and read it again
    expect(await toolTipOf(first.item)).toBe("Velmora — 5 tâche(s) à terminer aujourd'hui");
    expect(await pageTitle(first.app)).toBe('Tâches');

    // Opening the notice brings the page of the day.
    await notifications.invoke(notice.id, 'default');
    await first.app.waitFor(`document.querySelector("h1")?.textContent === "Aujourd'hui"`);
    expect(
      await first.app.execute(
        'return [...document.querySelectorAll("tr[data-task-id]")].map((r) => r.dataset.taskId);',
      ),
    ).toEqual(['A00002', 'A00001', 'A00004', 'A00005', 'A00003']);

    const kept = {
      'data.json': await first.app.readData(),
      '.velmora.reminder': await first.app.readData('.velmora.reminder'),
    };
    expect(kept['.velmora.reminder']).toBe(`${dateFromToday(0)}\n`);
    await first.app.close();

    const again = await start(kept);
    await waitUntil(async () => (await toolTipOf(again.item)).includes('5'), 'the restarted program to be told');
    await sleep(1_500);
    expect(notifications.notices).toHaveLength(1);
  });

  test('comes at the chosen time, not before, with the window hidden in the tray; "Afficher" shows the day', async () => {
    trayHost = await FakeTrayHost.start();
    notifications = await FakeNotifications.start();
    const launched = Date.now();
    // The program's clock starts 25 s before the chosen time.
    const { app, item } = await start({ 'data.json': dataFile(tasks, '09:00') }, '08:59:35');
    await waitUntil(async () => (await toolTipOf(item)).includes('5'), 'the tooltip to count');
    expect(await app.invoke('set_close_to_tray', { enabled: true })).toEqual({ ok: true, value: null });
    await requestClose((await shownWindows())[0]);
    await waitUntil(async () => (await shownWindows()).length === 0, 'the window hidden');
    const hiddenAt = Date.now();
    expect(notifications.notices).toHaveLength(0);

    const notice = await notifications.notice(1, 60_000);
    const cameAt = Date.now();
    expect(cameAt).toBeGreaterThan(hiddenAt);
    expect(cameAt - launched).toBeGreaterThanOrEqual(24_000); // not before 09:00 on the program's clock
    // Within seconds of it; the margin is for a slow start, which delays the program's clock as much.
    expect(cameAt - launched).toBeLessThan(25_000 + 20_000);
    expect(notice.body).toBe(fiveDue);

    await notifications.invoke(notice.id, 'show');
    await waitUntil(async () => (await shownWindows()).length === 1, 'the window shown');
    await app.waitFor(`document.querySelector("h1")?.textContent === "Aujourd'hui"`);
  });

  test('is taken away once its last task is done from the page of the day', async () => {
    trayHost = await FakeTrayHost.start();
    notifications = await FakeNotifications.start();
    const { app, item } = await start({ 'data.json': dataFile([due('B00001', 'Seule', -1)], '00:00') });
    const notice = await notifications.notice();
    expect(notice.body).toBe("1 tâche(s) à terminer aujourd'hui, dont 1 en retard\nSeule");
    await notifications.invoke(notice.id, 'default');
    await app.waitFor(`document.querySelector("h1")?.textContent === "Aujourd'hui"`);
    // "À faire" → "Terminé" with the row's status picker, from the keyboard.
    await app.execute(
      `document.querySelector('tr[data-task-id="B00001"] [role="combobox"][aria-label="Statut"]').focus()`,
    );
    await app.keys('\uE007');
    await app.waitFor(`document.querySelector('[role="listbox"]') !== null`);
    await app.keys('\uE015\uE015\uE007');
    await app.waitFor(`document.querySelector(".empty h2")?.textContent === "Rien à terminer aujourd'hui."`);
    await waitUntil(() => notifications!.closed.includes(notice.id), 'the notice taken away');
    expect(await toolTipOf(item)).toBe('Velmora');
    expect(notifications.notices).toHaveLength(1);
  });

  test('comes to a program started hidden at login, whose window was never shown', async () => {
    trayHost = await FakeTrayHost.start();
    notifications = await FakeNotifications.start();
    program = await ProgramCopy.create();
    await mkdir(join(program.dir, 'data'));
    await writeFile(join(program.dir, 'data', 'data.json'), dataFile(tasks, '00:00'));
    program.launch(['--autostart']);
    const item = await trayHost.registered();
    expect((await notifications.notice()).body).toBe(fiveDue);
    expect(await shownWindows()).toHaveLength(0);
    expect(await toolTipOf(item)).toBe("Velmora — 5 tâche(s) à terminer aujourd'hui");
    await notifications.invoke(notifications.notices[0].id, 'show');
    await waitUntil(async () => (await shownWindows()).length === 1, 'the window shown');
  });

  test("asks the hidden page to count again once the program's clock has passed midnight", async () => {
    trayHost = await FakeTrayHost.start();
    notifications = await FakeNotifications.start();
    const { app, item } = await start({ 'data.json': dataFile(tasks, '09:00') }, '23:59:54');
    await notifications.notice();
    await waitUntil(async () => (await toolTipOf(item)).includes('5'), 'the tooltip to count');
    await app.execute('window.addEventListener("velmora-day-changed", () => (window.dayAsked = true));');
    expect(await app.invoke('set_close_to_tray', { enabled: true })).toEqual({ ok: true, value: null });
    await requestClose((await shownWindows())[0]);
    await waitUntil(async () => (await shownWindows()).length === 0, 'the window hidden');
    await app.waitFor('window.dayAsked === true', { timeoutMs: 20_000 });
    // The day's reminder came at start (its time had passed); the new day's has not come yet.
    expect(notifications.notices).toHaveLength(1);
  });

  test('says nothing when nothing is due, and the tooltip stays the plain name', async () => {
    trayHost = await FakeTrayHost.start();
    notifications = await FakeNotifications.start();
    const notDue = tasks.filter((task) => task.status === 'done' || task.archived || task.endDate! > dateFromToday(0));
    const { app, item } = await start({ 'data.json': dataFile(notDue, '00:00') });
    await app.waitFor(`document.querySelector(".nav-item[aria-current] + .nav-item .nav-count")?.textContent === "0"`);
    await sleep(2_000);
    expect(notifications.notices).toHaveLength(0);
    expect(await toolTipOf(item)).toBe('Velmora');
    await expect(app.readData('.velmora.reminder')).rejects.toThrow();
  });
});
