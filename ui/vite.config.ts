// The UI bundle's build.
import { defineConfig } from 'vite';

// The host serves the bundle from memory under fixed names, so the output is one script and one
// style sheet with exactly these file names.
export const SCRIPT_ASSET = 'assets/index-C9XOczZd.js';
export const STYLE_ASSET = 'assets/index-iX2aC4pd.css';

export default defineConfig({
  esbuild: { jsx: 'automatic', jsxImportSource: 'preact' },
  // The logo is the program's icon, drawn once in host/resources.
  server: { fs: { allow: ['..'] } },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    cssCodeSplit: false,
    modulePreload: false,
    assetsInlineLimit: 0,
    rollupOptions: {
      output: {
        inlineDynamicImports: true,
        entryFileNames: SCRIPT_ASSET,
        assetFileNames: (asset) =>
          asset.names?.some((n) => n.endsWith('.css')) ? STYLE_ASSET : 'assets/[name][extname]',
      },
    },
  },
});
