// The timetable board in the real window on a school with a full timetable: the first paint of
// the general board, the verdict map after a card is picked up, the frames while it is dragged
// over the grid, and switching between the tabs (median of RUNS, 5 by default). The longest frame
// of the same mouse sweep without a drag says what the machine's load alone costs.
// Usage: CALVARA_BIN=build/release/calvara node bench/board/window_board.mjs SCHOOL.horario [RUNS]
// (calvara-cli solve writes a school with its timetable.)
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startCalvara, waitForText } from '../../tests/e2e/harness.mjs';
import { installMarks, median, schoolAndRuns, settled, sleep } from '../frames.mjs';

const { school: source, runs } = schoolAndRuns('window_board.mjs', 5);
const round = (x) => Math.round(x * 10) / 10;

async function tab(page, label) {
  const handle = await page.waitForFunction(
    (l) => [...document.querySelectorAll('[role="tab"]')].find((t) => t.innerText.trim() === l),
    { timeout: 60000 },
    label,
  );
  await handle.evaluate((t) => t.scrollIntoView({ block: 'center' }));
  return handle;
}

// From the click on a tab to the first frame drawn once the board stopped changing.
async function timeTab(page, label) {
  const handle = await tab(page, label);
  await sleep(300);
  const t0 = await handle.evaluate((t) => {
    window.__since(performance.now());
    const start = performance.now();
    t.click();
    return start;
  });
  return settled(page, t0);
}

// Picks the first unlocked card up with the mouse, times its verdict map (from the move that
// starts the drag to the first frame once the grid's cells and cards are coloured: changes
// elsewhere, such as the tooltip of the navigation entry the pointer leaves on its way to the
// card, are not the verdicts), then drags it across the grid, and moves across it again without
// a drag.
async function timeDrag(page) {
  await page.$eval('[data-testid="editor-grid"]', (g) => g.scrollIntoView({ block: 'center' }));
  await installMarks(page, '[data-testid="editor-grid"]');
  await sleep(300);
  const card = await page.$('[data-testid="editor-card"][data-locked="false"]');
  const box = await card.boundingBox();
  const grid = await (await page.$('[data-testid="editor-grid"]')).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + 15;
  await page.mouse.move(x, y);
  await page.mouse.down();
  const t0 = await page.evaluate(() => {
    window.__since(performance.now());
    return performance.now();
  });
  await page.mouse.move(x + 10, y);
  const verdict = await settled(page, t0, 300);
  const dragging = await sweep(page, grid);
  await page.keyboard.press('Escape');
  await page.mouse.up();
  await sleep(500);
  // The same sweep without a drag: what the machine's load alone costs a frame.
  const still = await sweep(page, grid);
  await installMarks(page);
  return { verdict, longest: dragging, still };
}

// The mouse across the grid, one small step per frame as a hand moves; the longest frame.
async function sweep(page, grid) {
  const start = await page.evaluate(() => performance.now());
  const steps = 60;
  for (let i = 0; i <= steps; i++) {
    const f = i / steps;
    await page.mouse.move(
      grid.x + 120 + f * (grid.width - 140),
      grid.y + 40 + f * (grid.height - 60),
    );
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  }
  return page.evaluate((t0) => {
    const times = window.__marks.frames.map(([, painted]) => painted).filter((t) => t >= t0);
    let worst = 0;
    for (let i = 1; i < times.length; i++) worst = Math.max(worst, times[i] - times[i - 1]);
    return worst;
  }, start);
}

const folder = mkdtempSync(path.join(tmpdir(), 'calvara-board-bench-'));
const file = path.join(folder, path.basename(source));
copyFileSync(source, file);
const app = await startCalvara({ dialogAnswers: [file] });
const labels = [
  'Grupos de turmas',
  'Professor',
  'Sala',
  'Salas livres',
  'Substituições',
  'Disciplina / área',
  'Salas especiais',
  'Vista geral',
  'Editar turma',
];
try {
  const { page } = app;
  await waitForText(page, 'Abrir…', 60000);
  await page.evaluate(() =>
    [...document.querySelectorAll('button')].find((b) => b.innerText.trim() === 'Abrir…').click(),
  );
  await page.waitForSelector('[data-testid="nav-horario"]', { timeout: 60000 });
  await page.click('[data-testid="nav-horario"]');
  await page.waitForSelector('[data-testid="editor-grid"]', { timeout: 60000 });
  await installMarks(page);
  await sleep(1000);

  const general = [];
  const switches = Object.fromEntries(labels.map((l) => [l, []]));
  const verdicts = [];
  const longest = [];
  const still = [];
  for (let run = 0; run < runs; run++) {
    for (const label of labels) {
      const ms = await timeTab(page, label);
      switches[label].push(ms);
      if (label === 'Vista geral') general.push(ms);
    }
    const drag = await timeDrag(page);
    verdicts.push(drag.verdict);
    longest.push(drag.longest);
    still.push(drag.still);
  }
  console.log(
    JSON.stringify(
      {
        school: path.basename(source),
        generalBoardFirstPaintMs: round(median(general)),
        firstVerdictMapMs: round(verdicts[0]),
        verdictMapMs: round(median(verdicts)),
        longestFrameWhileDraggingMs: round(Math.max(...longest)),
        longestFrameWhileDraggingMedianMs: round(median(longest)),
        longestFrameMovingWithoutDragMedianMs: round(median(still)),
        tabSwitchMs: Object.fromEntries(labels.map((l) => [l, round(median(switches[l]))])),
      },
      null,
      1,
    ),
  );
} finally {
  await app.stop();
  rmSync(folder, { recursive: true, force: true });
}
