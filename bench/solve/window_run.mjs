// From pressing "Gerar horário" to the stored timetable painted, in the real window with the real
// engine and a 10 s limit: the whole time, the engine's own seconds, what our side adds in three
// parts (the problem: click to the run_solver call leaving; the process: the call to its answer,
// less the engine's seconds; after the result: its arrival to the first frame drawn once the
// panel settled), and the peak memory (VmHWM) of the window's processes (the program and its
// web view's processes). With --again, a second run in the same window, the first one's board
// shown, is timed too. Needs Xvfb.
// Usage: CALVARA_BIN=build/release/calvara node bench/solve/window_run.mjs BENCH_DIR [--again]
// [SCHOOL...]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { bridgeUrl, startCalvara, waitForText } from '../../tests/e2e/harness.mjs';
import { installMarks, settled } from '../frames.mjs';
import { peakMemory } from './window_memory.mjs';

const args = process.argv.slice(2);
const rerun = args.includes('--again');
const [benchDir, ...names] = args.filter((a) => a !== '--again');

// Watches the channel to the shell: when the run_solver call leaves and when its answer (the
// first long message after it; progress lines are short) arrives. `window.__run` is set afresh
// before each run.
function watchChannel() {
  const transport = window.qt.webChannelTransport;
  const send = transport.send.bind(transport);
  transport.send = (data) => {
    const run = window.__run;
    if (run && run.sent === null && String(data).includes('"run_solver"')) {
      run.sent = performance.now();
    }
    send(data);
  };
  const onmessage = transport.onmessage;
  transport.onmessage = (message) => {
    const run = window.__run;
    if (run && run.sent !== null && run.received === null && String(message.data).length > 4096)
      run.received = performance.now();
    onmessage(message);
  };
}

// One run from the click on "Gerar horário" (or "Gerar novo horário") to the panel settled.
async function timeRun(page) {
  const t0 = await page.evaluate(() => {
    window.__run = { sent: null, received: null };
    const b = [...document.querySelectorAll('button')].find((e) =>
      /^Gerar (novo )?horário$/.test(e.innerText.trim()),
    );
    window.__since(performance.now());
    const t = performance.now();
    b.click();
    return t;
  });
  // The summary is hidden while the run goes on, so a second run waits for its answer first.
  await page.waitForFunction(() => window.__run.received !== null, { timeout: 120000 });
  await page.waitForSelector('[data-testid="run-summary"]', { timeout: 120000 });
  const totalMs = await settled(page, t0, 1000);
  const { sent, received } = await page.evaluate(() => window.__run);
  const engineSeconds = await page.evaluate(
    async (url) => (await import(url)).documentMember('timetable').seconds,
    await bridgeUrl(page),
  );
  const ms = (x) => Math.round(x);
  return {
    engineSeconds,
    totalMs: ms(totalMs),
    ourSideMs: ms(totalMs - engineSeconds * 1000),
    problemMs: ms(sent - t0),
    processMs: ms(received - sent - engineSeconds * 1000),
    afterResultMs: ms(t0 + totalMs - received),
  };
}

for (const name of names.length ? names : ['mz-small', 'mz-large']) {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-bench-'));
  const file = path.join(folder, `${name}.horario`);
  const school = JSON.parse(readFileSync(path.join(benchDir, `${name}.horario`), 'utf8'));
  school.rules.timeLimit = 10;
  writeFileSync(file, JSON.stringify(school));
  const app = await startCalvara({
    dialogAnswers: [file],
    confirmAnswers: [true, true],
  });
  try {
    const { page } = app;
    await waitForText(page, 'Abrir…', 30000);
    await page.evaluate(() =>
      [...document.querySelectorAll('button')].find((b) => b.innerText.trim() === 'Abrir…').click(),
    );
    await page.waitForSelector('[data-testid="nav-horario"]', {
      timeout: 30000,
    });
    await page.click('[data-testid="nav-horario"]');
    await page.waitForSelector('[data-testid="run-panel"]', { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 1000));
    // Only the panel: the notification that slides in afterwards is not part of the run.
    await installMarks(page, '[data-testid="run-panel"]');
    await page.evaluate(watchChannel);
    const first = await timeRun(page);
    // With --again, a second run while the board of the first is shown.
    const again = rerun ? { again: await timeRun(page) } : {};
    console.log(JSON.stringify({ school: name, ...first, ...again, peakMB: peakMemory(app.home) }));
  } finally {
    await app.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}
