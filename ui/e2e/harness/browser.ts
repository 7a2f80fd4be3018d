// Browser harness: the built UI (ui/dist) in Debian's Chromium through playwright-core, in browser mode
// (no host, so the document lives in localStorage under "velmora-data").
//
//  const browser = await launchBrowser();
//  const server = await serveDist();                       // 127.0.0.1, random free port
//  const page = await openApp(browser, server, { document: myDoc, viewport: { width: 1360, height: 840 } });
//  ...
//  await closeAll();                                       // every browser and server opened here
//
// In a test file, `useBrowserSuite()` (browser-suite.ts) does the launching, serving and closing.
//
// Run `npm run build` first: the tests read ui/dist as it is. Each `openApp` uses a fresh browser context,
// so storage never leaks between tests.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';

export const DIST_DIR = resolve(fileURLToPath(new URL('.', import.meta.url)), '../../dist');
export const STORAGE_KEY = 'velmora-data';
export const DEFAULT_VIEWPORT = { width: 1360, height: 840 };

export interface DistServer {
  url: string;
  close(): Promise<void>;
}

export interface OpenOptions {
  // A document (object or JSON text) stored under "velmora-data" before the page's scripts run.
  document?: unknown;
  viewport?: { width: number; height: number };
  // Forwarded page errors and console errors are collected here when given.
  errors?: string[];
}

const browsers: Browser[] = [];
const servers: DistServer[] = [];

// The Chromium binary found on PATH (never downloaded).
export function chromiumPath(): string {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('which', [name], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch {
      // not on PATH under this name
    }
  }
  throw new Error('Chromium introuvable dans le PATH');
}

export async function launchBrowser(): Promise<Browser> {
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  browsers.push(browser);
  return browser;
}

const MIME: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
};

// A static server of ui/dist on 127.0.0.1 with a free port; unknown paths answer 404.
export async function serveDist(dir = DIST_DIR): Promise<DistServer> {
  if (!existsSync(join(dir, 'index.html'))) throw new Error(`${dir}/index.html manquant : lancer npm run build`);
  const server: Server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    if (path === '/favicon.ico') {
      res.writeHead(204).end(); // the page has no icon; keep the browser's request from logging an error
      return;
    }
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'content-type': MIME[extname(file)] ?? 'application/octet-stream',
      'cache-control': 'no-store',
    });
    createReadStream(file).pipe(res);
  });
  await new Promise<void>((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address() as AddressInfo;
  const handle: DistServer = {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise<void>((ok) => {
        server.closeAllConnections();
        server.close(() => ok());
      }),
  };
  servers.push(handle);
  return handle;
}

// Opens the app in a fresh context, optionally with a stored document, and waits for the root to draw.
export async function openApp(browser: Browser, server: DistServer, options: OpenOptions = {}): Promise<Page> {
  const context = await browser.newContext({ viewport: options.viewport ?? DEFAULT_VIEWPORT, locale: 'fr-FR' });
  if (options.document !== undefined) {
    const text = typeof options.document === 'string' ? options.document : JSON.stringify(options.document);
    // Only on the first load of this context, so that a reload sees what the app saved.
    await context.addInitScript(
      ([key, value]) => {
        if (!sessionStorage.getItem('velmora-seeded')) {
          localStorage.setItem(key, value);
          sessionStorage.setItem('velmora-seeded', '1');
        }
      },
      [STORAGE_KEY, text] as const,
    );
  }
  const page = await context.newPage();
  if (options.errors) {
    const errors = options.errors;
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
    });
  }
  await page.goto(server.url);
  await page.waitForSelector('#root > *');
  return page;
}

// The document the app has saved in browser storage.
export async function storedDocument(page: Page): Promise<any> {
  const text = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
  return text === null ? null : JSON.parse(text);
}

export async function closeAll(): Promise<void> {
  await Promise.all(browsers.splice(0).map((b) => b.close().catch(() => {})));
  await Promise.all(servers.splice(0).map((s) => s.close()));
}
