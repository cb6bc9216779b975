import { createLogger, defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import path from 'node:path';

// The WebAssembly core is built by CMake; its folder comes from the build.
const coreDir = process.env.CALVARA_CORE_DIR ?? path.resolve(__dirname, '../build/release/wasm');

// Qt 6.4's Chromium 102 does not know the dvh/svh/lvh units (Mantine uses them): rewrite to vh.
function viewportUnits(): Plugin {
  return {
    name: 'calvara-viewport-units',
    enforce: 'post',
    generateBundle(_options, bundle) {
      for (const file of Object.values(bundle)) {
        if (file.type === 'asset' && file.fileName.endsWith('.css')) {
          file.source = String(file.source).replace(/(\d)[dsl]vh\b/g, '$1vh');
        }
      }
    },
  };
}

// qwebchannel.js is a classic script the shell serves from Qt's own resources: Vite rightly leaves
// it unbundled, and need not say so on every build.
const logger = createLogger('warn');
const warn = logger.warn;
logger.warn = (message, options) => {
  if (!message.includes('/qwebchannel.js')) warn(message, options);
};

export default defineConfig({
  customLogger: logger,
  plugins: [react(), viewportUnits()],
  resolve: { alias: { '@core': coreDir } },
  build: {
    target: 'chrome102',
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 2000,
    // The bridge is also an entry of its own, /assets/bridge.js, that keeps all its exports under
    // their names over the modules the page runs: the end-to-end tests import it to reach the
    // very store the page uses and change it as a page would.
    rollupOptions: {
      input: {
        index: path.resolve(__dirname, 'index.html'),
        bridge: path.resolve(__dirname, 'src/bridge/index.ts'),
      },
      preserveEntrySignatures: 'strict',
      output: {
        entryFileNames: (chunk: { name: string }) =>
          chunk.name === 'bridge' ? 'assets/bridge.js' : 'assets/[name]-[hash].js',
      },
    },
  },
  test: { environment: 'node', include: ['src/**/*.test.ts'] },
} as never);
