// The test run of the browser tests.
import { defineConfig } from 'vitest/config';

// Browser tests: the built UI in Debian's Chromium through playwright-core, in browser mode (no host).
export default defineConfig({
  test: {
    include: ['e2e/browser/**/*.e2e.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    passWithNoTests: true,
  },
});
