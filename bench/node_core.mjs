// The node build of the WebAssembly core for the benchmarks, and the median of repeated timings.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

/** The core of BUILD_DIR (its wasm/core-node.js and .wasm), loaded. */
export async function loadNodeCore(buildDir) {
  const require = createRequire(import.meta.url);
  const wasmDir = path.resolve(buildDir, 'wasm');
  const createCore = require(path.join(wasmDir, 'core-node.js'));
  return createCore({ wasmBinary: readFileSync(path.join(wasmDir, 'core-node.wasm')) });
}

/** The median time in ms of `runs` calls of fn(i). */
export function medianMs(fn, runs = 15) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    fn(i);
    times.push(performance.now() - t);
  }
  return times.sort((a, b) => a - b)[Math.floor(runs / 2)];
}
