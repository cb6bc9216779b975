// The node build of the WebAssembly core for Vitest (CMake passes its folder in CALVARA_CORE_DIR).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { setCore, type CoreModule } from '../src/bridge/core';

export async function loadNodeCore(): Promise<CoreModule> {
  const dir = process.env.CALVARA_CORE_DIR;
  if (!dir) throw new Error('CALVARA_CORE_DIR is not set');
  const require = createRequire(import.meta.url);
  const createCore = require(path.join(dir, 'core-node.js')) as (options: {
    wasmBinary: Uint8Array;
  }) => Promise<CoreModule>;
  // Node's own fetch() cannot read a file path; hand the bytes in as the window does.
  const core = await createCore({ wasmBinary: readFileSync(path.join(dir, 'core-node.wasm')) });
  setCore(core);
  return core;
}
