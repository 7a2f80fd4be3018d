// Markup and script in every text a backup can carry (titles, descriptions, points, group names,
// even IDs and colours) are shown as text: importing such a backup and opening every view, every
// task and the journal injects no element, runs no script and fetches nothing from elsewhere.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { useBrowserSuite } from '../harness/browser-suite';
import { fixtureDocument } from './view-fixtures';

const suite = useBrowserSuite();
let outside: Server;
let outsideUrl = '';
const outsideRequests: string[] = [];

beforeAll(async () => {
  // Another origin: anything the page fetches from it came from the imported texts.
  outside = createServer((request, response) => {
    outsideRequests.push(request.url ?? '');
    response.writeHead(404).end();
  });
  await new Promise<void>((ready) => outside.listen(0, '127.0.0.1', ready));
  outsideUrl = `http://127.0.0.1:${(outside.address() as AddressInfo).port}`;
});
afterAll(() => new Promise((closed) => outside.close(closed)));

// Each marks `window.pwned` if it ever runs, and names what it is in the field it sits in.
const payloads = (field: string) => [
  `<img src="${outsideUrl}/${field}-img" onerror="window.pwned='${field} img'">`,
  `<script>window.pwned='${field} script'</script>`,
  `"><svg onload="window.pwned='${field} svg'"></svg>`,
  `</textarea></style><iframe src="javascript:parent.pwned='${field} iframe'"></iframe>`,
  `javascript:window.pwned='${field} url'`,
  `{{constructor.constructor("window.pwned='${field} template'")()}} \${window.pwned='${field} literal'}`,
];
const text = (field: string) => payloads(field).join(' ');

function hostileBackup() {
  const colour = `url(${outsideUrl}/colour)`;
  const document = fixtureDocument(
    [
      { id: 'A1B2C3', title: text('title'), groupId: 'g1', startDate: '2025-03-01', endDate: '2025-03-09' },
      {
        id: 'D4E5F6',
        title: text('subtitle'),
        parentId: 'A1B2C3',
        groupId: 'g2',
        startDate: '2025-03-02',
        endDate: '2025-03-04',
      },
      { id: 'x"]<b>', title: text('odd-id'), status: 'inprogress' },
      { id: 'A7B8C9', title: text('archived'), archived: true },
    ],
    [
      { id: 'g1', name: text('group'), color: colour },
      { id: 'g2"><img src=x onerror=window.pwned=1>', name: text('group2'), color: `red;background:${colour}` },
    ],
    'list',
  );
  const [top] = document.tasks as Record<string, unknown>[];
  top.description = text('description');
  top.sessions = [
    {
      id: 's1',
      date: '2025-03-03T09:00:00.000Z',
      points: payloads('point'),
      subSessions: [{ id: 'ss1', taskId: 'D4E5F6', points: payloads('subpoint') }],
    },
  ];
  (document.tasks[1] as Record<string, unknown>).description = text('subdescription');
  // Members of the wrong type, among them values that throw when compared.
  (document.tasks[2] as Record<string, unknown>).order = { toString: null };
  (document.tasks[3] as Record<string, unknown>).createdAt = { toString: null, valueOf: null };
  return document;
}

// Nothing the texts hold became markup: no handler attributes, no script but the bundle, no frame,
// no image but the logo, no javascript: link, and nothing ran.
async function expectNothingInjected(page: Page, where: string) {
  const found = await page.evaluate(() => {
    const handlers = [...document.querySelectorAll('*')].flatMap((element) =>
      [...element.attributes].filter((a) => a.name.startsWith('on')).map((a) => `${element.tagName} ${a.name}`),
    );
    return {
      pwned: (window as unknown as { pwned?: string }).pwned ?? null,
      handlers,
      scripts: [...document.scripts].filter((s) => !s.src).length,
      frames: document.querySelectorAll('iframe, frame, object, embed').length,
      images: document.querySelectorAll('img:not(.topbar-brand > img.logo)').length, // the logo is our own
      jsLinks: document.querySelectorAll('[href^="javascript:" i], [src^="javascript:" i]').length,
    };
  });
  expect(found, where).toEqual({ pwned: null, handlers: [], scripts: 0, frames: 0, images: 0, jsLinks: 0 });
}

describe('hostile texts imported from a backup', () => {
  it('are shown as text in every view, every task and the journal', async () => {
    const errors: string[] = [];
    const page = await suite.open({
      document: fixtureDocument([{ id: 'AAAAAA', title: 'Avant' }], [], 'list'),
      errors,
    });
    await page.locator('button[title="Paramètres"]').click();
    await page.locator('[role="dialog"][aria-label="Paramètres"] input[type="file"]').setInputFiles({
      name: 'sauvegarde.json',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(hostileBackup(), null, 2)),
    });
    await page
      .locator('[role="dialog"][aria-label="Importer la sauvegarde"]')
      .getByRole('button', { name: 'Remplacer tout' })
      .click();
    await expect.poll(() => page.locator('.toast').textContent()).toContain('Import terminé : 4 tâche(s)');
    await expectNothingInjected(page, 'after the import');

    // The texts are there, literally.
    await expect.poll(() => page.locator('body').innerText()).toContain(payloads('title')[0]);

    for (const tab of await page.locator('.view-tab').all()) {
      await tab.click();
      await page.waitForTimeout(200);
      await expectNothingInjected(page, `view ${await tab.textContent()}`);
    }
    await page.locator('.view-tab', { hasText: 'Liste' }).click();
    for (const row of await page.locator('tr[data-task-id]').all()) {
      await row.click();
      await page.waitForTimeout(150);
      await expectNothingInjected(page, `details of ${await row.getAttribute('data-task-id')}`);
    }
    await page.locator('tr[data-task-id="A1B2C3"]').click();
    const fields = () =>
      page
        .locator('.details')
        .evaluate((panel) =>
          [
            panel.textContent,
            ...[...panel.querySelectorAll('textarea, input')].map((f) => (f as HTMLInputElement).value),
          ].join('\n'),
        );
    await expect.poll(fields).toContain(text('description'));
    for (const section of ['Archives', 'Sessions', 'Tâches']) {
      await page.locator('.nav-item', { hasText: section }).click();
      await page.waitForTimeout(200);
      await expectNothingInjected(page, `section ${section}`);
    }
    await page.locator('.nav-item', { hasText: 'Sessions' }).click();
    await expect.poll(() => page.locator('body').innerText()).toContain(payloads('point')[0]);

    await page.waitForTimeout(500);
    expect(outsideRequests).toEqual([]);
    expect(errors.filter((e) => /pwned/.test(e))).toEqual([]);
  });
});
