// One Chromium and one server of ui/dist shared by the tests of a file, closed after its last test:
//
//  const suite = useBrowserSuite();
//  const page = await suite.open({ document: myDoc });
//
// Kept apart from browser.ts, which the benchmarks import outside the test runner.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { closeAll, launchBrowser, openApp, serveDist, type DistServer, type OpenOptions } from './browser';

export interface BrowserSuite {
  readonly browser: Browser;
  readonly server: DistServer;
  // `openApp` on this suite's browser and server.
  open(options?: OpenOptions): Promise<Page>;
}

export function useBrowserSuite(): BrowserSuite {
  let browser: Browser | undefined;
  let server: DistServer | undefined;
  beforeAll(async () => {
    browser = await launchBrowser();
    server = await serveDist();
  });
  afterAll(closeAll);
  const started = <T>(value: T | undefined): T => {
    if (value === undefined) throw new Error('useBrowserSuite : navigateur pas encore lancé (utiliser dans un test)');
    return value;
  };
  return {
    get browser() {
      return started(browser);
    },
    get server() {
      return started(server);
    },
    open: (options) => openApp(started(browser), started(server), options),
  };
}
