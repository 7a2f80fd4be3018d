// The test run of the unit and component tests.
import { defineConfig } from 'vitest/config';

// Unit and component tests. Component tests choose jsdom with a `@vitest-environment jsdom` comment.
export default defineConfig({
  esbuild: { jsx: 'automatic', jsxImportSource: 'preact' },
  // The logo is the program's icon, drawn once in host/resources.
  server: { fs: { allow: ['..'] } },
  test: {
    include: [
      'core/**/*.test.ts',
      'hooks/**/*.test.{ts,tsx}',
      'widgets/**/*.test.{ts,tsx}',
      'keyboard/**/*.test.{ts,tsx}',
      'views/**/*.test.{ts,tsx}',
      'details/**/*.test.{ts,tsx}',
      'app/**/*.test.{ts,tsx}',
      'injected/**/*.test.ts',
      '*.test.ts',
    ],
    environment: 'node',
    passWithNoTests: true,
  },
});
