// "Importar…" on "Professores" in the real window: the spreadsheet comes from the shell's own
// dialog, the preview shows what each row becomes and why a row is left out, "Importar N linhas"
// adds the good rows as one edit and Ctrl+Z takes them all away again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  bridgeUrl,
  clickButton,
  goToPage,
  startCalvara,
  waitForText,
  removeTree,
} from './harness.mjs';

const SHOTS = process.env.CALVARA_SHOTS; // folder for screenshots, when wanted

async function teachers(page) {
  return page.evaluate(
    async (url) => (await import(url)).currentDocument().teachers.map((t) => t.code),
    await bridgeUrl(page),
  );
}

test('a teachers sheet imports its good rows as one edit, with the repeated code left out', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-import-'));
  const school = path.join(folder, 'escola.horario');
  execFileSync(process.env.CALVARA_CLI, [
    'new',
    '--template',
    'blank',
    '--name',
    'Escola',
    '-o',
    school,
  ]);
  const sheet = path.join(folder, 'professores.csv');
  writeFileSync(
    sheet,
    'Lista de professores\nCódigo;Nome;Telefone;Máx./semana\n' +
      'AB;Ana Bila;841111111;20\nCD;Carlos Dimande;842222222;\nab;Alberto Bata;843333333;18\n' +
      'EF;Elsa Fumo;;70\nGH;Graça Honwana;845555555;12\n',
  );
  const app = await startCalvara({ dialogAnswers: [school, sheet] });
  const { page } = app;
  try {
    await waitForText(page, 'Nova escola');
    await clickButton(page, 'Abrir…');
    await page.waitForSelector('[data-testid="file-state"]');
    await goToPage(page, 'professores', 'Professores');
    assert.deepEqual(await teachers(page), []);

    await clickButton(page, 'Importar…');
    await page.waitForSelector('[data-testid="import-preview"]');
    assert.deepEqual(app.dialogsAsked().at(-1), [
      'Importar lista',
      'Folhas de cálculo (*.xlsx *.ods *.csv)',
      '',
    ]);
    const rows = await page.$$eval('[data-testid="import-preview"] tbody tr', (trs) =>
      trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.innerText.trim())),
    );
    assert.deepEqual(rows, [
      ['3', 'AB', 'Ana Bila', '841111111', '20', ''],
      ['4', 'CD', 'Carlos Dimande', '842222222', '', ''],
      ['5', 'ab', 'Alberto Bata', '843333333', '18', 'Código repetido: «AB» já está na linha 3.'],
      [
        '6',
        'EF',
        'Elsa Fumo',
        '',
        '70',
        'O campo «Máx./semana» aceita números inteiros de 1 a 60, ou vazio.',
      ],
      ['7', 'GH', 'Graça Honwana', '845555555', '12', ''],
    ]);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'import-teachers.png') });

    await clickButton(page, 'Importar 3 linhas');
    await waitForText(
      page,
      '3 professor(es) importado(s). 2 linha(s) com problemas ficaram de fora.',
    );
    assert.deepEqual(await teachers(page), ['AB', 'CD', 'GH']);
    await waitForText(page, 'Graça Honwana');

    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await page.waitForFunction(
      async (url) => (await import(url)).currentDocument().teachers.length === 0,
      {},
      await bridgeUrl(page),
    );
  } catch (e) {
    if (SHOTS)
      await page.screenshot({ path: path.join(SHOTS, `import-failure-${Date.now()}.png`) });
    throw e;
  } finally {
    await app.stop();
    removeTree(folder);
  }
});

test('"Abrir ficheiro FET…" opens the school the file makes, unsaved, and shows its report', async () => {
  const fet = '/usr/share/doc/fet-data/examples/FET-5-official/Argentina/Horario_ISJ.fet';
  const app = await startCalvara({ dialogAnswers: [fet] });
  const { page } = app;
  try {
    await waitForText(page, 'Nova escola');
    await clickButton(page, 'Abrir ficheiro FET…');
    await page.waitForSelector('[data-testid="fet-report"]');
    assert.deepEqual(app.dialogsAsked(), [['Abrir ficheiro FET', 'Ficheiros do FET (*.fet)', '']]);
    const lines = await page.$$eval('[data-testid="fet-report"] tbody tr', (trs) => trs.length);
    assert.equal(lines, 6);
    const school = await page.evaluate(
      async (url) => {
        const bridge = await import(url);
        return { teachers: bridge.currentDocument().teachers.length, state: bridge.getState() };
      },
      await bridgeUrl(page),
    );
    assert.equal(school.teachers, 17);
    assert.equal(school.state.path, null);
    assert.equal(school.state.dirty, true);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'fet-report.png') });
    await clickButton(page, 'Fechar');
    await page.waitForSelector('[data-testid="fet-report"]', { hidden: true });
  } finally {
    await app.stop();
  }
});
