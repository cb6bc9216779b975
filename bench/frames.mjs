// Frames of the real window, for the window benchmarks: every change below `root` and, for every
// frame, when its requestAnimationFrame ran and when a message posted from there arrived, which
// is after that frame's style, layout and paint.
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { clickButton, startCalvara, waitForText } from '../tests/e2e/harness.mjs';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** The school file and the number of runs a window benchmark was given; usage and exit without. */
export function schoolAndRuns(script, defaultRuns) {
  const [school, runsArg] = process.argv.slice(2);
  if (!school) {
    console.error(`usage: ${script} SCHOOL.horario [RUNS]`);
    process.exit(2);
  }
  return { school, runs: Number(runsArg ?? defaultRuns) };
}

/** Starts recording in the page (changes below the element matching `rootSelector`). */
export function installMarks(page, rootSelector = 'body') {
  return page.evaluate((selector) => {
    const marks = { mutations: [], frames: [] };
    window.__marksObserver?.disconnect();
    window.__marksObserver = new MutationObserver(() => marks.mutations.push(performance.now()));
    window.__marksObserver.observe(document.querySelector(selector), {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
    if (!window.__marks) {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => window.__marks.frames.push([e.data, performance.now()]);
      const loop = () => {
        channel.port2.postMessage(performance.now());
        requestAnimationFrame(loop);
      };
      requestAnimationFrame(loop);
    }
    window.__marks = marks;
    window.__since = (t0) => {
      marks.mutations = marks.mutations.filter((t) => t >= t0);
      marks.frames = marks.frames.filter(([raf]) => raf >= t0);
    };
  }, rootSelector);
}

/**
 * Milliseconds from t0 (the page's clock) to the first frame drawn after the last change, once
 * the page has been still for `quiet` ms.
 */
export async function settled(page, t0, quiet = 400) {
  for (;;) {
    await sleep(quiet);
    const result = await page.evaluate(
      (start, q) => {
        const { mutations, frames } = window.__marks;
        const last = mutations.filter((t) => t >= start).pop();
        if (last === undefined) return { none: true };
        if (performance.now() - last < q) return null;
        const frame = frames.find(([raf]) => raf > last);
        return frame ? { ms: frame[1] - start } : null;
      },
      t0,
      quiet,
    );
    if (result?.none) throw new Error('the page did not change');
    if (result) return result.ms;
  }
}

/**
 * Starts the window and opens a copy of the school file `source` with "Abrir…"; resolves with the
 * page and `close`, which stops the window and removes the copy.
 */
export async function openSchool(source) {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-bench-'));
  const file = path.join(folder, 'school.horario');
  copyFileSync(source, file);
  const app = await startCalvara({ dialogAnswers: [file] });
  const close = async () => {
    await app.stop();
    rmSync(folder, { recursive: true, force: true });
  };
  try {
    await waitForText(app.page, 'Abrir…', 60000);
    await clickButton(app.page, 'Abrir…');
    await app.page.waitForSelector('[data-testid="nav-escola"]', { timeout: 60000 });
  } catch (e) {
    await close();
    throw e;
  }
  return { page: app.page, close };
}
