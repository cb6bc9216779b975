// The data-entry pages in the real window: the cells' commit rules, shifts and their overlap on
// the verification page, subject codes, room deletion, the logo, and undo back to the file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  cellSelector,
  cellValues as values,
  clickButton,
  closeNotification,
  goToPage,
  nextQuestion,
  startCalvara,
  testIdText,
  typeInCell,
  waitForText,
  removeTree,
} from './harness.mjs';

// A 1 × 1 PNG.
const TINY_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

function makeFiles() {
  const dir = mkdtempSync(path.join(tmpdir(), 'calvara-pages-'));
  const school = path.join(dir, 'escola.horario');
  const cli = path.join(path.dirname(process.env.CALVARA_BIN), 'calvara-cli');
  const made = spawnSync(
    cli,
    [
      'new',
      '--template',
      'MZ',
      '--name',
      'Escola Secundária de Teste',
      '--classes',
      '7-9:1',
      '-o',
      school,
    ],
    { encoding: 'utf8' },
  );
  assert.equal(made.status, 0, made.stderr);
  const logo = path.join(dir, 'logo.png');
  writeFileSync(logo, TINY_PNG);
  // Over the 3 MB limit of logo images.
  const big = path.join(dir, 'grande.png');
  writeFileSync(big, Buffer.concat([TINY_PNG, Buffer.alloc(4 * 1024 * 1024)]));
  return { dir, school, logo, big };
}

const fileState = (page) => testIdText(page, 'file-state');
const undoButton = (page) => page.$('button[aria-label="Anular (Ctrl+Z)"]');
const canUndo = async (page) =>
  !(await page.$eval('button[aria-label="Anular (Ctrl+Z)"]', (b) => b.disabled));

/** The number on the navigation entry of page `key`, 0 without a badge. */
const badge = async (page, key) => Number((await testIdText(page, `badge-${key}`)) ?? 0);

test('editing the Mozambique school on the data pages, then undoing back to the file', async () => {
  const files = makeFiles();
  const original = readFileSync(files.school, 'utf8');
  const app = await startCalvara({
    dialogAnswers: [files.school, files.logo, files.big],
    confirmAnswers: [true],
  });
  const { page } = app;
  try {
    await clickButton(page, 'Abrir…');
    await waitForText(page, 'escola.horario');

    // A cleared shift name shows "Obrigatório" and comes back on leaving, without an undo step.
    await goToPage(page, 'calendario', 'Calendário e turnos');
    await typeInCell(page, 'Turno', '', 0, null);
    await waitForText(page, 'Obrigatório');
    await page.keyboard.press('Tab');
    assert.deepEqual((await values(page, 'Turno')).slice(0, 1), ['Manhã']);
    assert.equal(await canUndo(page), false);
    assert.equal(await fileState(page), 'escola.horario');

    // 2.6 periods are stored as 3.
    await typeInCell(page, 'N.º de tempos', '2.6', 0, 'Enter');
    assert.equal((await values(page, 'N.º de tempos'))[0], '3');
    await waitForText(page, '07:00 – 09:25');
    await waitForText(page, '3.º tempo — 08:40 às 09:25');
    assert.equal(await canUndo(page), true);

    // "Noite" overlaps "Tarde" (13:00 – 18:15) already at 18:00, and still at 17:00.
    const errorsBefore = await badge(page, 'verificacao');
    await clickButton(page, 'Acrescentar turno');
    await page.waitForFunction(
      (selector) => document.querySelectorAll(selector).length === 3,
      { timeout: 60000 },
      cellSelector('Turno'),
    );
    assert.deepEqual(await values(page, 'Turno'), ['Manhã', 'Tarde', 'Noite']);
    assert.equal((await values(page, 'Início'))[2], '18:00');
    await typeInCell(page, 'Início', ' 17:00 ', 2, 'Enter');
    assert.equal((await values(page, 'Início'))[2], '17:00');
    await goToPage(page, 'verificacao', 'Verificação dos dados');
    await waitForText(page, 'Os turnos Tarde e Noite sobrepõem-se.');
    assert.equal(await badge(page, 'verificacao'), errorsBefore + 1);

    // A new subject's code typed " ef " is stored EF, which repeats Educação Física's.
    await goToPage(page, 'disciplinas', 'Disciplinas e salas');
    await clickButton(page, 'Nova disciplina');
    const codes = await values(page, 'Código');
    await typeInCell(page, 'Código', ' ef ', codes.length - 1, 'Enter');
    assert.equal((await values(page, 'Código')).at(-1), 'EF');

    // Deleting "Campo desportivo" sends EF back to the class's own room.
    const efRow = (await values(page, 'Código')).indexOf('EF');
    assert.equal((await values(page, 'Sala especial'))[efRow], 'Campo desportivo');
    const roomRow = (await values(page, 'Sala')).indexOf('Campo desportivo');
    const question = nextQuestion(page);
    await (await page.$$('button[aria-label="Apagar sala"]'))[roomRow].click();
    await page.waitForFunction(
      (selector) =>
        ![...document.querySelectorAll(selector)].some((c) => c.textContent === 'Campo desportivo'),
      { timeout: 60000 },
      cellSelector('Sala'),
    );
    assert.equal(
      await question,
      'Apagar a sala "Campo desportivo"? As disciplinas que a usam passam a usar a sala da turma.',
    );
    assert.equal((await values(page, 'Sala especial'))[efRow], '');

    await goToPage(page, 'verificacao', 'Verificação dos dados');
    await waitForText(page, 'Código de disciplina repetido: EF.');

    // A small logo is shown; a 4 MB file is refused in a red notification.
    await goToPage(page, 'escola', 'Escola');
    await waitForText(page, 'Sem logótipo');
    await clickButton(page, 'Escolher imagem…');
    await page.waitForSelector('img[alt="Logótipo"]');
    assert.match(await page.$eval('img[alt="Logótipo"]', (i) => i.src), /^data:image\/png;base64,/);
    await clickButton(page, 'Mudar imagem…');
    await waitForText(page, 'A imagem é demasiado grande (máximo 3 MB).');
    const notice = await page.evaluate(() => {
      const n = [...document.querySelectorAll('.mantine-Notification-root')].at(-1);
      return {
        text: n.innerText,
        colour: n.style.getPropertyValue('--notification-color'),
      };
    });
    assert.match(notice.text, /^Logótipo\n/);
    assert.match(notice.colour, /red/);

    // The notice stays until closed; it covers the header's buttons.
    await closeNotification(page);
    await page.waitForFunction(() => !document.querySelector('.mantine-Notification-root'));

    // Every step undone: the document is the file again, and saving writes the same bytes.
    let steps = 0;
    while ((await canUndo(page)) && steps < 20) {
      await (await undoButton(page)).click();
      steps++;
    }
    assert.equal(steps, 7);
    await waitForText(page, 'Sem logótipo');
    await clickButton(page, 'Gravar');
    await page.waitForFunction(
      () => document.querySelector('[data-testid="file-state"]').innerText === 'escola.horario',
    );
    assert.equal(readFileSync(files.school, 'utf8'), original);
  } finally {
    await app.stop();
    removeTree(files.dir);
  }
});
