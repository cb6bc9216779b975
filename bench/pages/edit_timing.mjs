// One edit on each data page of a large school in the real window, from leaving the cell (or
// picking the option) to the first frame drawn after the page stopped changing, navigation badges
// included; and the first render of "Atribuições" from the click on its navigation entry.
// Usage: CALVARA_BIN=build/release/calvara node bench/pages/edit_timing.mjs SCHOOL.horario [RUNS]
// (bench_write_large_school writes the generated large school.)
import { cellSelector } from '../../tests/e2e/harness.mjs';
import { installMarks, median, openSchool, schoolAndRuns, settled, sleep } from '../frames.mjs';

const { school: source, runs } = schoolAndRuns('edit_timing.mjs', 7);

async function goTo(page, key) {
  await page.click(`[data-testid="nav-${key}"]`);
  await sleep(500);
}

// Types `text` (or `text(shown)`, from what the input shows) into the nth cell or input matching
// `selector`, then times leaving it.
async function timeCellEdit(page, selector, nth, text) {
  const cells = await page.$$(selector);
  if (!cells[nth]) throw new Error(`no ${selector}`);
  await cells[nth].click(); // a table's cell at rest is a text that becomes an input
  await page.waitForFunction(() => document.activeElement?.tagName === 'INPUT', { timeout: 60000 });
  const input = await page.evaluateHandle(() => document.activeElement);
  if (typeof text === 'function') text = text(await input.evaluate((el) => el.value));
  await input.click({ clickCount: 3 });
  await page.keyboard.press('Backspace');
  await input.type(text);
  await sleep(300);
  const t0 = await input.evaluate((el) => {
    window.__since(performance.now());
    const t = performance.now();
    el.blur();
    return t;
  });
  return settled(page, t0);
}

// Opens the nth choice matching `selector` and times picking its option number `option`.
async function timeChoice(page, selector, nth, option) {
  const inputs = await page.$$(selector);
  await inputs[nth].click();
  await page.waitForSelector('[role="option"]', { timeout: 30000 });
  await sleep(300);
  const t0 = await page.evaluate((o) => {
    const options = [...document.querySelectorAll('[role="option"]')];
    window.__since(performance.now());
    const t = performance.now();
    options[o % options.length].click();
    return t;
  }, option);
  return settled(page, t0);
}

// The id of the input whose Mantine label is `label`.
const labelledId = (page, label) =>
  page.evaluate(
    (l) =>
      [...document.querySelectorAll('label')].find(
        (e) => e.textContent.replace(/\s*\*$/, '').trim() === l,
      )?.htmlFor,
    label,
  );

const steps = [
  [
    '"Escola": school name',
    'escola',
    async (page, i) =>
      timeCellEdit(page, `[id="${await labelledId(page, 'Nome da escola')}"]`, 0, `Escola ${i}`),
  ],
  [
    '"Calendário e turnos": N.º de tempos',
    'calendario',
    (page, i) =>
      timeCellEdit(page, cellSelector('N.º de tempos'), 0, (v) => (v === '6' ? '7' : '6')),
  ],
  [
    '"Disciplinas e salas": subject name',
    'disciplinas',
    (page, i) => timeCellEdit(page, cellSelector('Nome'), 0, `Disciplina ${i}`),
  ],
  [
    '"Plano de estudos": one cell',
    'plano',
    (page, i) => timeCellEdit(page, 'tbody [role="textbox"]', 0, (v) => (v === '3' ? '4' : '3')),
  ],
  ['"Turmas": room', 'turmas', (page, i) => timeCellEdit(page, cellSelector('Sala'), 0, `S${i}`)],
  [
    '"Professores": name',
    'professores',
    (page, i) => timeCellEdit(page, cellSelector('Nome'), 0, `Professor ${i}`),
  ],
  [
    '"Atribuições": Ajuste',
    'atribuicoes',
    (page, i) => timeCellEdit(page, cellSelector('Ajuste'), 0, (v) => (v === '5' ? '6' : '5')),
  ],
  [
    '"Atribuições": teacher choice',
    'atribuicoes',
    (page, i) =>
      timeChoice(page, ':is(input, [role="textbox"])[aria-label^="Professor de "]', 0, i + 1),
  ],
];

const { page, close } = await openSchool(source);
const figures = [];
try {
  await installMarks(page);
  for (const [label, key, step] of steps) {
    await goTo(page, key);
    const xs = [];
    for (let i = 0; i < runs; i++)
      xs.push(
        await step(page, i).catch((e) => {
          throw new Error(`${label}: ${e.message}`);
        }),
      );
    figures.push([label, xs]);
  }
  const first = [];
  for (let i = 0; i < runs; i++) {
    await goTo(page, 'verificacao');
    await sleep(500);
    const t0 = await page.evaluate(() => {
      window.__since(performance.now());
      const t = performance.now();
      document.querySelector('[data-testid="nav-atribuicoes"]').click();
      return t;
    });
    first.push(await settled(page, t0));
  }
  figures.push(['"Atribuições": first render', first]);
} finally {
  await close();
}
for (const [label, xs] of figures) {
  console.log(
    `${label.padEnd(42)} median ${median(xs).toFixed(0).padStart(5)} ms   (${xs.map((x) => x.toFixed(0)).join(', ')})`,
  );
}
