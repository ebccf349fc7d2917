/// <reference types="vitest/config" />
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';

// The built core (core.wasm) comes from the native build tree; the build passes its
// path in TARVOLEN_CORE_WASM and the bundle carries it as `core.wasm` beside index.html.
function coreWasm(): Plugin {
  const path = process.env.TARVOLEN_CORE_WASM;
  return {
    name: 'tarvolen-core-wasm',
    generateBundle() {
      if (!path) {
        this.warn('TARVOLEN_CORE_WASM is not set: the bundle has no core.wasm');
        return;
      }
      this.emitFile({ type: 'asset', fileName: 'core.wasm', source: readFileSync(path) });
    },
  };
}

export default defineConfig({
  // Relative asset URLs so the same bundle works from app://tarvolen/ and the dev server.
  base: './',
  plugins: [react(), coreWasm()],
  build: {
    outDir: process.env.TARVOLEN_UI_OUT ? resolve(process.env.TARVOLEN_UI_OUT) : 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    sourcemap: false,
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
  },
});
