// The test run of the real program.
import { defineConfig } from 'vitest/config';

// Tests of the real program: the built executable under Xvfb, driven through WebKitWebDriver.
export default defineConfig({
  test: {
    include: ['e2e/app/**/*.app.ts'],
    globalSetup: ['e2e/app/tools.setup.ts'],
    testTimeout: 120_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    passWithNoTests: true,
  },
});
