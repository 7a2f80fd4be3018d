// The test run of the program installed from its Debian package (scripts/test-package.sh).
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['e2e/package/**/*.package.ts'],
    globalSetup: ['e2e/app/tools.setup.ts'],
    testTimeout: 120_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
