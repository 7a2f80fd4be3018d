// The bridge answers only the program's own page. A page of another origin, served here on loopback,
// is never shown in place of it, and neither such a page nor a frame of another origin inside the
// program's page can run a host command: nothing it asks for reaches the disk.
import { existsSync, readdirSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';

// Tries every command with arguments that would leave a trace, by every way a page could reach the
// host, and reports what it got back.
const attackScript = `
(async () => {
  const calls = [
    ['save_data', { json: 'PWNED' }], ['export_file', { name: 'pwned.txt', content: 'PWNED' }],
    ['create_task_folder', { path: ['PWNED'] }], ['move_task_folder', { from: ['A'], to: ['PWNED'] }],
    ['load_data', {}], ['get_data_dir', {}], ['set_autostart', { enabled: true }], ['open_data_folder', {}],
  ];
  const results = [];
  const attempt = async (way, run) => {
    try { results.push([way, 'answered', String(await run())]); } catch (e) { results.push([way, 'refused', String(e && e.message || e)]); }
  };
  for (const [command, args] of calls) {
    await attempt('velmoraHost ' + command, () => window.velmoraHost.invoke(command, args));
    await attempt('top.velmoraHost ' + command, () => window.top.velmoraHost.invoke(command, args));
    await attempt('handler ' + command, () => window.webkit.messageHandlers.velmora.postMessage(JSON.stringify({ command, args })));
    await attempt('handler with a guessed token ' + command, () =>
      window.webkit.messageHandlers.velmora.postMessage(JSON.stringify({ token: '', command, args })));
  }
  return results;
})()`;

const foreignPage = `<!doctype html><meta charset="utf-8"><title>ailleurs</title><script>
  ${attackScript}.then((results) => {
    window.attackResults = results;
    try { window.parent.postMessage({ velmoraAttack: results }, '*'); } catch {}
  });
</script>`;

let server: Server;
let foreignUrl = '';
const requests: string[] = [];

beforeAll(async () => {
  server = createServer((request, response) => {
    requests.push(request.url ?? '');
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }).end(foreignPage);
  });
  await new Promise<void>((ready) => server.listen(0, '127.0.0.1', ready));
  foreignUrl = `http://127.0.0.1:${(server.address() as AddressInfo).port}/`;
});
afterAll(async () => {
  await closeAllApps();
  await new Promise((closed) => server.close(closed));
});

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

// Whatever the attempts did, none of their traces is on disk.
async function expectNoTrace(app: App, savedBefore: string) {
  expect(existsSync(join(app.dataDir, 'Taches', 'PWNED'))).toBe(false);
  expect(existsSync(join(app.dataDir, 'Exports', 'pwned.txt'))).toBe(false);
  const config = process.env.XDG_CONFIG_HOME;
  if (config && existsSync(join(config, 'autostart'))) expect(readdirSync(join(config, 'autostart'))).toEqual([]);
  expect(await app.readData()).toBe(savedBefore);
}

async function appOrigin(app: App): Promise<string> {
  return app.execute<string>('return location.origin + location.pathname;');
}

describe('isolation of the page and its bridge', () => {
  it('stays on its own page whatever the page tries, and keeps its bridge', async () => {
    const app = await App.start();
    await app.waitFor('document.querySelector("#root > *")', { timeoutMs: 20_000 });
    const home = await appOrigin(app);
    expect(home).not.toMatch(/^http/);

    const attempts = [
      `location.href = ${JSON.stringify(foreignUrl)};`,
      `location.replace(${JSON.stringify(`${foreignUrl}replace`)});`,
      `const a = document.createElement('a'); a.href = ${JSON.stringify(`${foreignUrl}link`)}; document.body.append(a); a.click();`,
      `const a = document.createElement('a'); a.href = ${JSON.stringify(`${foreignUrl}blank`)}; a.target = '_blank'; document.body.append(a); a.click();`,
      `window.__opened = String(window.open(${JSON.stringify(`${foreignUrl}open`)}));`,
      `const f = document.createElement('form'); f.action = ${JSON.stringify(`${foreignUrl}form`)}; f.method = 'get'; document.body.append(f); f.submit();`,
    ];
    for (const attempt of attempts) {
      await app.execute(attempt);
      await sleep(300);
      expect(await appOrigin(app), attempt).toBe(home);
    }
    expect(requests).toEqual([]);
    expect(await app.invoke('app_version')).toEqual({ ok: true, value: '1.0.0' });
    // The channel under the bridge refuses a call that does not carry the bridge's secret, which a
    // frame or page of another origin cannot read.
    const direct = await app.executeAsync<string>(
      `const done = arguments[0];
       window.webkit.messageHandlers.velmora.postMessage(JSON.stringify({ command: 'app_version', args: {} })).then(done, (e) => done(String(e)));`,
    );
    expect(JSON.parse(direct)).toEqual({ ok: false, error: 'Appel refusé' });
    await app.close();
  });

  it('answers no command to a frame of another origin inside the page', async () => {
    const app = await App.start();
    await app.waitFor('document.querySelector("#root > *")', { timeoutMs: 20_000 });
    await sleep(500);
    const saved = await app.readData();
    // A loopback page in a frame, and frames of an opaque origin made by the page itself.
    await app.execute(`
      window.attackReports = [];
      addEventListener('message', (event) => { if (event.data && event.data.velmoraAttack) window.attackReports.push(event.data.velmoraAttack); });
      const loopback = document.createElement('iframe');
      loopback.src = ${JSON.stringify(`${foreignUrl}frame`)};
      document.body.append(loopback);
      const sandboxed = document.createElement('iframe');
      sandboxed.sandbox = 'allow-scripts';
      sandboxed.srcdoc = ${JSON.stringify(foreignPage)};
      document.body.append(sandboxed);
      const dataFrame = document.createElement('iframe');
      dataFrame.src = 'data:text/html;charset=utf-8,' + encodeURIComponent(${JSON.stringify(foreignPage)});
      document.body.append(dataFrame);`);
    await sleep(3000);
    const reports = await app.execute<[string, string, string][][]>('return window.attackReports;');
    for (const report of reports) {
      const answered = report.filter(([, outcome]) => outcome === 'answered');
      expect(answered, 'a command answered a foreign frame').toEqual([]);
    }
    await expectNoTrace(app, saved);
    console.log(`isolation: ${requests.length} loopback frame loads, ${reports.length} frame(s) ran their attempts`);
    await app.close();
  });

  it('answers no command to a page of another origin shown by the driver itself', async () => {
    const app = await App.start();
    await app.waitFor('document.querySelector("#root > *")', { timeoutMs: 20_000 });
    await sleep(500);
    const saved = await app.readData();
    // The driver's own navigation goes around the page; whatever it shows must still get nothing.
    const navigated = await fetch(
      `${(app as unknown as { base: string }).base}/session/${(app as unknown as { sessionId: string }).sessionId}/url`,
      {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ url: `${foreignUrl}driver` }),
        signal: AbortSignal.timeout(5_000), // a refused navigation never completes
      },
    ).then(
      (r) => r.ok,
      () => false,
    );
    await sleep(1000);
    const where = await appOrigin(app);
    if (where.startsWith('http')) {
      await app.waitFor('window.attackResults', { timeoutMs: 10_000 });
      const results = await app.execute<[string, string, string][]>('return window.attackResults;');
      expect(results.filter(([, outcome]) => outcome === 'answered')).toEqual([]);
    }
    await expectNoTrace(app, saved);
    console.log(`isolation: driver navigation ${navigated ? 'accepted' : 'refused'}, page now at ${where}`);
    await app.close();
  });
});
