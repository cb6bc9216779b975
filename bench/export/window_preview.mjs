// "Impressão" in the real window: from the click on "Pré-visualizar" to the first page shown by
// the built-in PDF viewer inside the page, for the class sheets of a school with a timetable,
// and the export command alone (median of RUNS, 5 by default): the school's text to the shell,
// the sheets built, rendered and kept there for the viewer, which loads them from the window's
// own scheme. A page counts as shown when the
// viewer reports its document loaded; the viewer draws the first page as it does so.
// Usage: CALVARA_BIN=build/release/calvara node bench/export/window_preview.mjs SCHOOL.horario [RUNS]
// (build/release/bench_write_large_school /tmp/large.horario writes the large generated school.)
import { bridgeUrl, clickButton, startCalvara, waitForText } from '../../tests/e2e/harness.mjs';
import { median, schoolAndRuns, sleep } from '../frames.mjs';

const { school, runs } = schoolAndRuns('window_preview.mjs', 5);

// The page count of the viewer that has loaded a document, or null; asked of every viewer guest
// the window has, each through a session kept open so the polling itself stays cheap.
async function viewerPages(browser, sessions) {
  for (const target of browser.targets()) {
    if (target.type() !== 'webview' || !target.url().startsWith('chrome-extension://')) continue;
    if (!sessions.has(target)) sessions.set(target, await target.createCDPSession());
    const { result } = await sessions
      .get(target)
      .send('Runtime.evaluate', {
        expression: `(() => { const v = document.querySelector('pdf-viewer');
          return v && v.loadState_ === 'success' ? v.docLength_ : null; })()`,
        returnByValue: true,
      })
      .catch(() => ({ result: {} }));
    if (typeof result.value === 'number') return result.value;
  }
  return null;
}

const app = await startCalvara({ args: [school] });
const { page } = app;
try {
  await page.waitForSelector('[data-testid="nav-impressao"]', { timeout: 60000 });
  await page.click('[data-testid="nav-impressao"]');
  await waitForText(page, '1. O que imprimir');
  const sheets = await page.$eval('[data-testid="sheet-count"]', (e) => e.innerText.trim());
  const shown = [];
  for (let i = 0; i < runs; i++) {
    // Each run starts from a page without a preview: leave it and come back.
    await page.click('[data-testid="nav-escola"]');
    await page.click('[data-testid="nav-impressao"]');
    await waitForText(page, '1. O que imprimir');
    await sleep(500);
    const started = Date.now();
    await clickButton(page, 'Pré-visualizar');
    const sessions = new Map();
    let pages = null;
    while (pages === null) {
      if (Date.now() - started > 120000) throw new Error('the viewer did not load the preview');
      pages = await viewerPages(page.browser(), sessions);
      if (pages === null) await sleep(10);
    }
    shown.push(Date.now() - started);
    for (const session of sessions.values()) await session.detach().catch(() => undefined);
    console.log(`run ${i + 1}: ${shown.at(-1)} ms, ${pages} page(s)`);
  }
  // The export command alone, as the page calls it for a preview.
  const rendered = [];
  for (let i = 0; i < runs; i++) {
    rendered.push(
      await page.evaluate(
        async (url) => {
          const bridge = await import(url);
          const selection = bridge.query('defaultPrintSelection');
          const started = performance.now();
          await bridge.previewExport(selection, bridge.readPrintOptions());
          return performance.now() - started;
        },
        await bridgeUrl(page),
      ),
    );
  }
  console.log(`${sheets}: "Pré-visualizar" to the first page shown, median ${median(shown)} ms`);
  console.log(`export for the preview, median ${Math.round(median(rendered))} ms`);
} finally {
  await app.stop();
}
