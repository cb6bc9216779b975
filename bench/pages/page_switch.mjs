// Switching to each data page of a school in the real window: from the click on its navigation
// entry to the first frame drawn after the page stopped changing, each time coming from "Escola"
// (median of RUNS, 7 by default). Pin the window to two cores to see what a laptop sees:
// CALVARA_BIN=build/release/calvara taskset -c 0,1 node bench/pages/page_switch.mjs SCHOOL.horario
import { installMarks, median, openSchool, schoolAndRuns, settled, sleep } from '../frames.mjs';

const { school: source, runs } = schoolAndRuns('page_switch.mjs', 7);

const pages = [
  ['Calendário e turnos', 'calendario'],
  ['Disciplinas e salas', 'disciplinas'],
  ['Plano de estudos', 'plano'],
  ['Turmas', 'turmas'],
  ['Professores', 'professores'],
  ['Atribuições', 'atribuicoes'],
];

const { page, close } = await openSchool(source);
const figures = [];
try {
  await installMarks(page);
  for (const [label, key] of pages) {
    const xs = [];
    for (let i = 0; i < runs; i++) {
      await page.click('[data-testid="nav-escola"]');
      await sleep(700);
      const t0 = await page.evaluate((k) => {
        window.__since(performance.now());
        const t = performance.now();
        document.querySelector(`[data-testid="nav-${k}"]`).click();
        return t;
      }, key);
      xs.push(await settled(page, t0));
    }
    figures.push([label, xs]);
  }
} finally {
  await close();
}
for (const [label, xs] of figures) {
  console.log(
    `${label.padEnd(24)} median ${median(xs).toFixed(0).padStart(5)} ms   (${xs.map((x) => x.toFixed(0)).join(', ')})`,
  );
}
