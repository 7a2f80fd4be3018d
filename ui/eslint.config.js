// Lint rules for the UI: the recommended JavaScript and TypeScript rules, the rules of hooks for the
// code that runs in the page, and the house's one comment form.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';
import lineComments from './lint/line-comments.js';

export default tseslint.config(
  { ignores: ['dist/', 'node_modules/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    plugins: { house: { rules: { 'line-comments': lineComments } } },
    rules: { 'house/line-comments': 'error' },
  },
  {
    files: ['core/**', 'hooks/**', 'widgets/**', 'keyboard/**', 'views/**', 'details/**', 'app/**', 'main.tsx'],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
    },
  },
  {
    // Scripts the host puts in the page as they are, outside the bundle.
    files: ['injected/**/*.js'],
    languageOptions: { sourceType: 'script', globals: { window: 'readonly', Response: 'readonly' } },
  },
  {
    // Browser tests and benchmarks read back whatever a page script answers.
    files: ['e2e/**', 'bench/**'],
    rules: { '@typescript-eslint/no-explicit-any': 'off' },
  },
);
