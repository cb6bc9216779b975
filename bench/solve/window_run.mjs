// From pressing "Gerar horário" to the stored timetable painted, in the real window with the real
// engine and a 10 s limit: the whole time, the engine's own seconds, and the peak memory (VmHWM)
// of the window's processes (the program and its web view's processes). Needs Xvfb.
// Usage: CALVARA_BIN=build/release/calvara node bench/solve/window_run.mjs BENCH_DIR [SCHOOL...]
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { bridgeUrl, startCalvara, waitForText } from '../../tests/e2e/harness.mjs';

const [benchDir, ...names] = process.argv.slice(2);

const read = (file) => {
  try {
    return readFileSync(file, 'utf8');
  } catch {
    return '';
  }
};

// Peak resident memory (MB) of the program started with this home folder and of every process
// below it (the web view's), by program name.
function peakMemory(home) {
  const pids = readdirSync('/proc').filter((e) => /^\d+$/.test(e));
  const parent = Object.fromEntries(pids.map((p) => {
    const stat = read(`/proc/${p}/stat`);
    return [p, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]];
  }));
  const roots = new Set(pids.filter((p) => read(`/proc/${p}/status`).match(/^Name:\s+calvara$/m) &&
    read(`/proc/${p}/environ`).split('\0').includes(`HOME=${home}`)));
  const ours = (p) => roots.has(p) || (parent[p] && parent[p] !== '0' && parent[p] !== p && ours(parent[p]));
  const peaks = {};
  for (const p of pids.filter(ours)) {
    const status = read(`/proc/${p}/status`);
    const name = status.match(/^Name:\s+(.*)$/m)?.[1] ?? '?';
    const hwm = Math.round(Number(status.match(/^VmHWM:\s+(\d+)/m)?.[1] ?? 0) / 1024);
    peaks[name] = Math.max(peaks[name] ?? 0, hwm);
  }
  return peaks;
}

for (const name of names.length ? names : ['mz-small', 'mz-large']) {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-bench-'));
  const file = path.join(folder, `${name}.horario`);
  const school = JSON.parse(readFileSync(path.join(benchDir, `${name}.horario`), 'utf8'));
  school.rules.timeLimit = 10;
  writeFileSync(file, JSON.stringify(school));
  const app = await startCalvara({ dialogAnswers: [file], confirmAnswers: [true] });
  try {
    const { page } = app;
    await waitForText(page, 'Abrir…', 30000);
    await page.evaluate(() => [...document.querySelectorAll('button')].find((b) => b.innerText.trim() === 'Abrir…').click());
    await page.waitForSelector('[data-testid="nav-horario"]', { timeout: 30000 });
    await page.click('[data-testid="nav-horario"]');
    await page.waitForSelector('[data-testid="run-panel"]', { timeout: 30000 });
    const before = await page.evaluate(() => document.querySelector('[data-testid="run-generated"]')?.innerText ?? '');
    await page.evaluate(async (url) => {
      const bridge = await import(url);
      window.__progress = [];
      bridge.listen('solver-progress', () => window.__progress.push(performance.now() - window.__runStart));
      const b = [...document.querySelectorAll('button')].find((e) => /^Gerar (novo )?horário$/.test(e.innerText.trim()));
      window.__runStart = performance.now();
      b.click();
    }, await bridgeUrl(page));
    // Painted: the summary of the new timetable is on the page and a frame has been drawn.
    const elapsed = await page.waitForFunction(
      (old) => {
        const g = document.querySelector('[data-testid="run-generated"]');
        if (!g || g.innerText === old || document.querySelector('[data-testid="run-running"]')) return false;
        return new Promise((r) => requestAnimationFrame(() => r(performance.now() - window.__runStart)));
      },
      { timeout: 120000, polling: 'raf' },
      before,
    );
    const totalMs = await elapsed.jsonValue();
    const engineBadge = await page.evaluate(
      () => [...document.querySelectorAll('[data-testid="run-summary"] .mantine-Badge-root')].map((b) => b.textContent)[4],
    );
    const progress = await page.evaluate(() => window.__progress);
    const engineSeconds = Number(engineBadge.match(/· ([\d.]+) s/)[1]);
    console.log(
      JSON.stringify({ school: name, totalMs: Math.round(totalMs), engineSeconds, restMs: Math.round(totalMs - engineSeconds * 1000),
        firstProgressMs: Math.round(progress[0] ?? -1), afterLastProgressMs: Math.round(totalMs - (progress.at(-1) ?? 0)), peakMB: peakMemory(app.home) }),
    );
  } finally {
    await app.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}
