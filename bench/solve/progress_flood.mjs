// An engine that floods its progress stream, in the real window: a stand-in writes MB megabytes of
// progress lines as fast as it can and then an error result. Measured from pressing "Gerar
// horário" to the panel settled on the result's notice: the longest time between two frames
// (the window must keep drawing), the progress lines that reached the page, and the peak memory
// (VmHWM) of the program and its web view's processes. Needs Xvfb.
// Usage: CALVARA_BIN=build/release/calvara node bench/solve/progress_flood.mjs BENCH_DIR [MB]
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startCalvara, waitForText } from '../../tests/e2e/harness.mjs';
import { installMarks, settled } from '../frames.mjs';
import { peakMemory } from './window_memory.mjs';

const [benchDir, megabytes = '100'] = process.argv.slice(2);
const folder = mkdtempSync(path.join(tmpdir(), 'calvara-flood-'));
const file = path.join(folder, 'mz-small.horario');
writeFileSync(file, readFileSync(path.join(benchDir, 'mz-small.horario')));
const engine = path.join(folder, 'motor.sh');
const line = '{"phase":"heuristic","attempt":3,"attempts":9,"unplaced":2}';
const result = '{"status":"error","issues":[{"level":"error","message":"Fim do ensaio."}]}';
writeFileSync(
  engine,
  [
    '#!/bin/sh',
    `yes '${line}' | head -c ${Number(megabytes) * 1024 * 1024} >&2`,
    `printf '%s' '${result}' > "$4"`,
  ].join('\n'),
);
chmodSync(engine, 0o755);

const app = await startCalvara({ dialogAnswers: [file], solver: engine });
try {
  const { page } = app;
  await waitForText(page, 'Abrir…', 30000);
  await page.evaluate(() =>
    [...document.querySelectorAll('button')].find((b) => b.innerText.trim() === 'Abrir…').click(),
  );
  await page.waitForSelector('[data-testid="nav-horario"]', { timeout: 30000 });
  await page.click('[data-testid="nav-horario"]');
  await page.waitForSelector('[data-testid="run-panel"]', { timeout: 30000 });
  await new Promise((r) => setTimeout(r, 1000));
  await installMarks(page);
  // Every progress event that reaches the page.
  await page.evaluate(() => {
    window.__progress = 0;
    const transport = window.qt.webChannelTransport;
    const onmessage = transport.onmessage;
    transport.onmessage = (message) => {
      if (String(message.data).includes('solver-progress')) window.__progress += 1;
      onmessage(message);
    };
  });
  const t0 = await page.evaluate(() => {
    const b = [...document.querySelectorAll('button')].find((e) =>
      /^Gerar (novo )?horário$/.test(e.innerText.trim()),
    );
    window.__since(performance.now());
    const t = performance.now();
    b.click();
    return t;
  });
  await waitForText(page, 'Fim do ensaio.', 600000);
  const totalMs = await settled(page, t0, 1000);
  const { longestFrameMs, frames, progressEvents } = await page.evaluate((start) => {
    const rafs = window.__marks.frames.map(([raf]) => raf).filter((t) => t >= start);
    let longest = 0;
    for (let i = 1; i < rafs.length; i++) longest = Math.max(longest, rafs[i] - rafs[i - 1]);
    return { longestFrameMs: longest, frames: rafs.length, progressEvents: window.__progress };
  }, t0);
  console.log(
    JSON.stringify({
      floodMB: Number(megabytes),
      totalMs: Math.round(totalMs),
      frames,
      longestFrameMs: Math.round(longestFrameMs),
      progressEvents,
      peakMB: peakMemory(app.home),
    }),
  );
} finally {
  await app.stop();
  rmSync(folder, { recursive: true, force: true });
}
