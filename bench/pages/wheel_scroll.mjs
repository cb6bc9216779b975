// Wheel scrolling of each long table of a school in the real window: the pointer over the table,
// wheel notches down to its end and back up, and the frames drawn meanwhile (from one
// requestAnimationFrame to the next). Prints per page the median and longest frame and the share
// of frames over 33 ms, over RUNS sweeps (3 by default). Pin the window to two cores to see what a
// laptop sees:
// CALVARA_BIN=build/release/calvara taskset -c 0,1 node bench/pages/wheel_scroll.mjs SCHOOL.horario
import { installMarks, median, openSchool, schoolAndRuns, sleep } from '../frames.mjs';

const { school: source, runs } = schoolAndRuns('wheel_scroll.mjs', 3);

const pages = [
  ['Disciplinas e salas', 'disciplinas'],
  ['Plano de estudos', 'plano'],
  ['Turmas', 'turmas'],
  ['Professores', 'professores'],
  ['Atribuições', 'atribuicoes'],
];
const NOTCH = 100; // px of one wheel notch
const NOTCH_EVERY = 25; // ms between notches: a quick turn of the wheel
const SLOW = 33; // ms: a frame longer than two refreshes at 60 Hz

// The frame intervals (ms) while `sweep` runs.
async function framesDuring(page, sweep) {
  const t0 = await page.evaluate(() => {
    const t = performance.now();
    window.__since(t);
    return t;
  });
  await sweep();
  await sleep(500); // the last frames of the scroll
  const rafs = await page.evaluate(
    (start) => window.__marks.frames.map(([raf]) => raf).filter((t) => t >= start),
    t0,
  );
  return rafs.slice(1).map((t, i) => t - rafs[i]);
}

const { page, close } = await openSchool(source);
const figures = [];
try {
  await installMarks(page);
  for (const [label, key] of pages) {
    await page.click(`[data-testid="nav-${key}"]`);
    await page.waitForSelector('.calvara-scroll-frame tbody tr td', { timeout: 60000 });
    await sleep(1000);
    const box = await page.evaluate(() => {
      const frame = document.querySelector('.calvara-scroll-frame');
      const r = frame.getBoundingClientRect();
      return {
        x: r.left + r.width / 2,
        y: r.top + r.height / 2,
        travel: frame.scrollHeight - frame.clientHeight,
      };
    });
    const notches = Math.max(1, Math.ceil(box.travel / NOTCH));
    await page.mouse.move(box.x, box.y);
    const xs = [];
    for (let i = 0; i < runs; i++) {
      for (const direction of [1, -1]) {
        xs.push(
          ...(await framesDuring(page, async () => {
            for (let n = 0; n < notches; n++) {
              await page.mouse.wheel({ deltaY: direction * NOTCH });
              await sleep(NOTCH_EVERY);
            }
          })),
        );
      }
    }
    figures.push([label, notches, xs]);
  }
} finally {
  await close();
}
for (const [label, notches, xs] of figures) {
  const slow = xs.filter((x) => x > SLOW).length;
  console.log(
    `${label.padEnd(24)} ${String(notches).padStart(3)} notches  frames ${String(xs.length).padStart(4)}  median ${median(xs).toFixed(0).padStart(3)} ms  longest ${Math.max(
      ...xs,
    )
      .toFixed(0)
      .padStart(4)} ms  over ${SLOW} ms ${((100 * slow) / xs.length).toFixed(1).padStart(5)} %`,
  );
}
