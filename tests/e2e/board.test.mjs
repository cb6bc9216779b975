// The timetable board in the real window, on a small solved school (tests/fixtures): the class
// editor by mouse and keyboard (swap, a refused drop, a block placed from its chip, a move with
// the arrow keys, lock), each edit undone with Ctrl+Z, the lock kept in the saved file and by a
// recalculation with the real engine, and each of the nine tabs opened.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  clickButton,
  closeNotification,
  dragInEditor as drag,
  editorCard as card,
  runEngine,
  startCalvara,
  waitForCard,
  waitForText,
  removeTree,
} from './harness.mjs';

const fixture = new URL('../fixtures/board-school.horario', import.meta.url);
// Set to a folder to keep a screenshot of each tab there.
const shots = process.env.CALVARA_E2E_SCREENSHOTS;

const cardKeys = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('[data-testid="editor-card"]')].map((c) => c.dataset.key).sort(),
  );

const cell = (id) => `[data-cell="${id}"]`;

const frames = (page) =>
  page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function undo(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
}

// Whether the page scrolls sideways (a frame that scrolls inside the page does not count).
const pageScrollsSideways = (page) =>
  page.evaluate(() => document.scrollingElement.scrollWidth > window.innerWidth + 1);

async function openTab(page, label) {
  const tab = await page.waitForFunction(
    (l) => [...document.querySelectorAll('[role="tab"]')].find((t) => t.innerText.trim() === l),
    { timeout: 60000 },
    label,
  );
  await tab.asElement().click();
}

test('the class editor edits by mouse and keyboard, and the nine tabs show the timetable', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-board-'));
  const file = path.join(folder, 'Matola.horario');
  copyFileSync(fixture, file);
  const app = await startCalvara({ dialogAnswers: [file], confirmAnswers: [true] });
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    await clickButton(page, 'Abrir…');
    await page.waitForSelector('[data-testid="nav-horario"]', { timeout: 60000 });
    await page.click('[data-testid="nav-horario"]');
    await waitForCard(page, 'la-mat|0|0');
    assert.equal(await pageScrollsSideways(page), false, 'the editor fits the window');

    // A single dropped on another single of the class: they swap. Ctrl+Z undoes it.
    await drag(page, card('la-mat|0|0'), card('la-por|0|1'));
    await waitForCard(page, 'la-mat|0|1');
    await waitForCard(page, 'la-por|0|0');
    await undo(page);
    await waitForCard(page, 'la-mat|0|0');
    await waitForCard(page, 'la-por|0|1');

    // A double dropped on a single: refused, with the reason.
    await drag(page, card('la-cn|4|0'), card('la-mat|1|0'));
    await waitForText(page, 'Alteração não permitida');
    await waitForText(page, 'O destino já está ocupado por outra aula desta turma.');
    await closeNotification(page);
    assert.ok((await cardKeys(page)).includes('la-cn|4|0'));

    // The missing block's chip, then a green cell: placed, and the chip is gone.
    await page.click('[data-testid="editor-chip"][data-lesson="la-por"]');
    await page.waitForSelector(`${cell('3|1')}[data-verdict="ok"]`, { timeout: 60000 });
    assert.equal(
      await page.$eval(cell('1|0'), (c) => c.dataset.verdict),
      'refused',
      'a cell of the class already taken is red',
    );
    await page.click(cell('3|1'));
    await waitForCard(page, 'la-por|3|1');
    const missingShown = () => !!document.querySelector('[data-testid="editor-missing"]');
    await page.waitForFunction(() => !document.querySelector('[data-testid="editor-missing"]'), {
      timeout: 60000,
    });
    await undo(page);
    await page.waitForFunction(missingShown, { timeout: 60000 });
    assert.ok(!(await cardKeys(page)).includes('la-por|3|1'));

    // The keyboard: pick the card up, four periods down, drop it with Enter. Ctrl+Z undoes it.
    await page.focus(card('la-mat|2|0'));
    await page.keyboard.press('Space');
    await page.waitForSelector(`${card('la-mat|2|0')}[aria-pressed="true"]`, { timeout: 60000 });
    for (let i = 0; i < 4; i++) {
      await frames(page);
      await page.keyboard.press('ArrowDown');
    }
    await frames(page);
    await page.keyboard.press('Enter');
    await waitForCard(page, 'la-mat|2|4');
    await undo(page);
    await waitForCard(page, 'la-mat|2|0');

    // A locked card: no remove button, cannot be dragged, and the recalculation is offered.
    await page.click(`${card('la-mat|1|0')} [aria-label="Trancar"]`);
    await waitForCard(page, 'la-mat|1|0', '[data-locked="true"]');
    assert.equal(await page.$(`${card('la-mat|1|0')} [aria-label="Retirar do horário"]`), null);
    await waitForText(page, 'Recalcular (manter 1 trancada)');
    await undo(page);
    await waitForCard(page, 'la-mat|1|0', '[data-locked="false"]');
    await page.click(`${card('la-mat|1|0')} [aria-label="Trancar"]`);
    await waitForCard(page, 'la-mat|1|0', '[data-locked="true"]');
    await drag(page, card('la-mat|1|0'), cell('1|4'));
    await frames(page);
    assert.ok((await cardKeys(page)).includes('la-mat|1|0'));

    // Saved with the lock; a recalculation with the real engine keeps the block where it is.
    await page.keyboard.down('Control');
    await page.keyboard.press('s');
    await page.keyboard.up('Control');
    await page.waitForFunction(
      () => !document.querySelector('[data-testid="file-state"]')?.innerText.includes('por gravar'),
      { timeout: 60000 },
    );
    const saved = JSON.parse(readFileSync(file, 'utf8'));
    assert.deepEqual(
      saved.timetable.placements.filter((p) => p.locked),
      [{ lessonId: 'la-mat', day: 1, period: 0, length: 1, locked: true }],
    );
    assert.equal(saved.timetable.edited, true);
    assert.match(await runEngine(page, 'Recalcular (manter 1 trancada)'), /Completo|Parcial/);
    await waitForCard(page, 'la-mat|1|0', '[data-locked="true"]');

    // Every tab, in order; the editor, the teacher view and the free rooms fit the window.
    const tabs = [
      ['Editar turma', 'Arraste uma aula para outro tempo', true],
      ['Grupos de turmas', 'Todas as turmas — 2 turma(s)', false],
      ['Professor', 'tempos por semana no horário.', true],
      ['Sala', 'tempo(s) livre(s) na semana', false],
      ['Salas livres', 'Livre', true],
      ['Substituições', 'Verde: tem aula no tempo ao lado', false],
      ['Disciplina / área', 'tempos por semana na escola', false],
      ['Salas especiais', '(lotação 2 turmas)', false],
      ['Vista geral', 'Turma', false],
    ];
    if (shots) mkdirSync(shots, { recursive: true });
    for (const [i, [label, text, fits]] of tabs.entries()) {
      await openTab(page, label);
      await waitForText(page, text);
      await frames(page);
      if (fits) assert.equal(await pageScrollsSideways(page), false, `${label} fits the window`);
      if (shots)
        await page.screenshot({
          path: path.join(shots, `${i + 1}-${label.replace(/\W+/g, '-')}.png`),
        });
    }
    await page.waitForSelector('[data-testid="general-board"] .gb-lesson', { timeout: 60000 });
  } finally {
    await app.stop();
    removeTree(folder);
  }
});
