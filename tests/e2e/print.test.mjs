// The printing page in the real window, on the small generated school (tests/fixtures) solved by
// the real engine: a preview of the class sheets in the built-in viewer, the stale text after an
// option changes, a PDF and a workbook saved through the save dialog (its answers given by the
// test-only setting) and checked on disk, the options and the folder remembered when the page is
// opened again (the folder as the save dialog is asked to propose it), a save onto a path that
// cannot be written, and a school without a timetable.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  bridgeUrl,
  buttonDisabled,
  clickButton,
  closeNotification,
  startCalvara,
  testIdText,
  waitForNoText,
  waitForPdfViewer,
  waitForText,
  removeTree,
} from './harness.mjs';

const fixture = new URL('../fixtures/small-school.horario', import.meta.url);

async function openPage(page, key) {
  await page.waitForSelector(`[data-testid="nav-${key}"]`, { timeout: 60000 });
  await page.click(`[data-testid="nav-${key}"]`);
}

async function chooseSegment(page, label) {
  const handle = await page.waitForFunction(
    (l) => [...document.querySelectorAll('label')].find((e) => e.innerText.trim() === l),
    { timeout: 30000 },
    label,
  );
  // Into the middle of the window: at its top the page's fixed header would take the click.
  await handle.evaluate((e) => e.scrollIntoView({ block: 'center' }));
  await handle.asElement().click();
}

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);

test('previewing, saving and reopening the printing page', { timeout: 900000 }, async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'calvara-print-'));
  const school = path.join(dir, 'escola.horario');
  const solve = ['solve', fixture.pathname, '-o', school, '--time-limit', '20', '--seed', '1'];
  execFileSync(process.env.CALVARA_CLI, solve, { stdio: 'pipe' });
  const app = await startCalvara({
    args: [school],
    // A PDF named without its extension, a workbook whose extension is in capitals, then a PDF
    // where nothing can be written.
    dialogAnswers: [path.join(dir, 'turmas'), path.join(dir, 'Turmas.XLSX'), '/proc/turmas.pdf'],
  });
  const { page } = app;
  try {
    await openPage(page, 'impressao');
    await waitForText(page, '1. O que imprimir');
    assert.equal(await testIdText(page, 'sheet-count'), '4 folha(s)');

    await clickButton(page, 'Pré-visualizar');
    assert.equal(await waitForPdfViewer(page), 4);
    // Brought into sight below the buttons, though it lies below the fold of a 800 px window.
    const [top, bottom] = await page.$eval('[data-testid="print-preview"]', (e) => {
      const box = e.getBoundingClientRect();
      return [box.top, box.bottom];
    });
    assert.ok(
      top > 0 && bottom <= (await page.evaluate(() => window.innerHeight)) + 1,
      `${top} ${bottom}`,
    );
    assert.equal(await page.$('[data-testid="preview-stale"]'), null);
    await chooseSegment(page, 'Preto e branco');
    await chooseSegment(page, 'Vertical');
    await page.waitForSelector('[data-testid="preview-stale"]', { timeout: 30000 });
    await clickButton(page, 'Pré-visualizar');
    await page.waitForFunction(() => !document.querySelector('[data-testid="preview-stale"]'), {
      timeout: 60000,
    });

    await clickButton(page, 'Guardar PDF…');
    await waitForText(page, 'PDF guardado');
    await waitForText(page, path.join(dir, 'turmas.pdf'));
    const info = execFileSync('pdfinfo', [path.join(dir, 'turmas.pdf')], { encoding: 'utf8' });
    assert.match(info, /Pages:\s+4\n/);
    assert.match(info, /Page size:\s+595\.276 x 841\.89 pts \(A4\)/); // "Vertical"
    await closeNotification(page);

    await clickButton(page, 'Exportar Excel…');
    await waitForText(page, 'Excel guardado');
    const listing = execFileSync('unzip', ['-l', path.join(dir, 'Turmas.XLSX')], {
      encoding: 'utf8',
    });
    assert.match(listing, /xl\/worksheets\/sheet4\.xml/);
    await closeNotification(page);
    assert.equal(await stored(page, 'calvara.pastaExportacao'), dir);

    // Another page and back: a new choice of classes, the options and the folder as they were.
    await openPage(page, 'escola');
    await openPage(page, 'impressao');
    await waitForText(page, '1. O que imprimir');
    assert.equal(await page.$('[data-testid="print-preview"]'), null);
    assert.equal(
      await page
        .evaluate(() =>
          [...document.querySelectorAll('input[type="radio"]:checked')].map((r) => r.value),
        )
        .then((checked) => checked.includes('bw')),
      true,
    );
    assert.deepEqual(JSON.parse(await stored(page, 'calvara.opcoesImpressao')), {
      color: false,
      teacherLabel: 'name',
      signatures: true,
      paper: null,
      orientation: 'portrait',
    });

    await clickButton(page, 'Guardar PDF…');
    await waitForText(page, 'Não foi possível gerar o ficheiro');
    await waitForText(page, '/proc/turmas.pdf');
    assert.equal(await stored(page, 'calvara.pastaExportacao'), dir);
    await closeNotification(page);
    // The name alone while no folder is remembered, then the folder of the last file saved.
    const name = 'Horário - Turmas Todas as turmas - Escola Secundária Geral de Referência 2026';
    assert.deepEqual(app.dialogsAsked(), [
      ['Guardar PDF', 'PDF (*.pdf)', `${name}.pdf`],
      ['Exportar para Excel', 'Excel (*.xlsx)', path.join(dir, `${name}.xlsx`)],
      ['Guardar PDF', 'PDF (*.pdf)', path.join(dir, `${name}.pdf`)],
    ]);

    // The same school without its timetable: only the service distribution can be printed.
    const unsolved = readFileSync(fixture, 'utf8');
    await page.evaluate(
      async (url, text) => (await import(url)).openFromText(text, null),
      await bridgeUrl(page),
      unsolved,
    );
    await waitForText(page, 'Ainda não há horário gerado.');
    assert.equal(await testIdText(page, 'sheet-count'), 'Precisa de um horário gerado.');
    assert.equal(await buttonDisabled(page, 'Pré-visualizar'), true);
    await page.click('[data-testid="kind-salasLivres"]');
    assert.equal(await testIdText(page, 'sheet-count'), 'Precisa de um horário gerado.');
    await page.click('[data-testid="kind-distribuicao"]');
    await waitForText(page, 'Inclui todos os professores');
    assert.equal(await testIdText(page, 'sheet-count'), '1 folha(s)');
    assert.equal(await buttonDisabled(page, 'Guardar PDF…'), false);
    await waitForNoText(page, 'Precisa de um horário gerado.');
  } finally {
    await app.stop();
    removeTree(dir);
  }
});
