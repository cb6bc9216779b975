// Start-up figures of the real window: from process start to the UI's first paint and to the
// WebAssembly core being ready (median of N runs), and the sizes of calvara and core.wasm.
// Usage: node bench/startup/startup.mjs BUILD_DIR [RUNS]
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';

const require = createRequire(new URL('../../ui/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const buildDir = path.resolve(process.argv[2] ?? 'build/release');
const runs = Number(process.argv[3] ?? 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const freePort = () =>
  new Promise((resolve) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });

// Xvfb is started once, outside the measured time.
const display = ':93';
const xvfb = spawn('Xvfb', [display, '-screen', '0', '1400x900x24'], {
  stdio: 'ignore',
});
await sleep(800);

async function once() {
  const home = mkdtempSync(path.join(tmpdir(), 'calvara-bench-'));
  const port = await freePort();
  const t0 = Date.now();
  const child = spawn(path.join(buildDir, 'calvara'), [], {
    env: {
      ...process.env,
      DISPLAY: display,
      HOME: home,
      XDG_RUNTIME_DIR: home,
      QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
      QTWEBENGINE_CHROMIUM_FLAGS: '--disable-gpu',
    },
    stdio: 'ignore',
  });
  let browser;
  while (!browser) {
    try {
      browser = await puppeteer.connect({
        browserURL: `http://127.0.0.1:${port}`,
      });
    } catch {
      await sleep(20);
    }
  }
  let page;
  while (!page) {
    page = (await browser.pages()).find((p) => p.url().startsWith('calvara://app/'));
    if (!page) await sleep(20);
  }
  const marks = await page
    .waitForFunction(
      () => {
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        const core = performance.getEntriesByName('calvara-core-ready')[0];
        return (
          paint &&
          core && {
            origin: performance.timeOrigin,
            paint: paint.startTime,
            core: core.startTime,
          }
        );
      },
      { polling: 20, timeout: 30000 },
    )
    .then((h) => h.jsonValue());
  browser.disconnect();
  child.kill('SIGTERM');
  await new Promise((r) => child.once('exit', r));
  rmSync(home, { recursive: true, force: true });
  return {
    paint: marks.origin + marks.paint - t0,
    core: marks.origin + marks.core - t0,
  };
}

const results = [];
for (let i = 0; i < runs; i++) results.push(await once());
xvfb.kill();
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const wasm = readdirSync(path.join(buildDir, 'ui-dist/assets')).find((f) => f.endsWith('.wasm'));
console.log(
  JSON.stringify({
    runs,
    firstPaintMs: Math.round(median(results.map((r) => r.paint))),
    coreReadyMs: Math.round(median(results.map((r) => r.core))),
    calvaraBytes: statSync(path.join(buildDir, 'calvara')).size,
    coreWasmBytes: statSync(path.join(buildDir, 'ui-dist/assets', wasm)).size,
  }),
);
