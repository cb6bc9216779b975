// The plan, classes, teachers and assignments pages in the real window: a blank school filled in
// from the plan to its teachers, a section change on the Mozambique school, and deleting a
// teacher who directs a class. Schools to open are written by calvara-cli.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  bridgeUrl,
  cellSelector,
  cellValues,
  chooseOption,
  clickButton,
  fill,
  goToPage,
  nextQuestion,
  startCalvara,
  typeInCell,
  waitForCellValue,
  waitForNoText,
  waitForText,
  removeTree,
} from './harness.mjs';

const SHOTS = process.env.CALVARA_SHOTS; // folder for screenshots, when wanted

function schoolFile(args) {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-entry-'));
  const file = path.join(folder, 'escola.horario');
  execFileSync(process.env.CALVARA_CLI, ['new', ...args, '-o', file]);
  return { folder, file };
}

// Opens a school written by calvara-cli with `cliArgs` in a new window and runs `body(page)`;
// a screenshot of the failure goes to the screenshots folder.
async function withSchool(cliArgs, options, body) {
  const { folder, file } = schoolFile(cliArgs);
  const app = await startCalvara({ ...options, dialogAnswers: [file] });
  try {
    await waitForText(app.page, 'Nova escola');
    await clickButton(app.page, 'Abrir…');
    await app.page.waitForSelector('[data-testid="file-state"]', {
      timeout: 60000,
    });
    await body(app.page);
  } catch (e) {
    await shot(app.page, `failure-${Date.now()}`);
    throw e;
  } finally {
    await app.stop();
    removeTree(folder);
  }
}

async function shot(page, name) {
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

async function doc(page) {
  return page.evaluate(async (url) => (await import(url)).currentDocument(), await bridgeUrl(page));
}

async function query(page, name, args = {}) {
  return page.evaluate(
    async (url, n, a) => (await import(url)).query(n, a),
    await bridgeUrl(page),
    name,
    args,
  );
}

async function waitForButtonText(page, text) {
  await page.waitForFunction(
    (t) => [...document.querySelectorAll('button')].some((b) => b.innerText.trim() === t),
    { timeout: 60000 },
    text,
  );
}

test('a blank school from its plan to teachers for every lesson', async () => {
  await withSchool(
    ['--template', 'blank', '--name', 'Escola Primária do Alto-Maé'],
    {},
    async (page) => {
      // The subjects page is another's; its edits come through the store as that page makes them.
      await page.evaluate(
        async (url) => {
          const bridge = await import(url);
          for (const [code, name] of [
            ['PORT', 'Português'],
            ['MAT', 'Matemática'],
          ]) {
            bridge.perform('addSubject');
            const s = bridge.currentDocument().subjects.at(-1);
            bridge.perform('setSubject', {
              id: s.id,
              field: 'code',
              value: code,
            });
            bridge.perform('setSubject', {
              id: s.id,
              field: 'name',
              value: name,
            });
          }
        },
        await bridgeUrl(page),
      );

      await goToPage(page, 'plano', 'Plano de estudos');
      for (const grade of ['1', '2', '3']) {
        await clickButton(page, 'Classe / secção');
        await waitForText(page, 'Nova coluna do plano');
        await fill(page, '.mantine-Modal-body input', grade);
        await clickButton(page, 'Acrescentar');
        await waitForNoText(page, 'Nova coluna do plano');
      }
      // The dialog remembers its entry, and refuses a column that exists.
      await clickButton(page, 'Classe / secção');
      await waitForText(page, 'Nova coluna do plano');
      assert.equal(await page.$eval('.mantine-Modal-body input', (i) => i.value), '3');
      assert.equal(
        await page.evaluate(
          () =>
            [...document.querySelectorAll('.mantine-Modal-body button')].find(
              (b) => b.innerText === 'Acrescentar',
            ).disabled,
        ),
        true,
      );
      await shot(page, 'plan-dialog');
      await page.keyboard.press('Escape');
      await waitForNoText(page, 'Nova coluna do plano');

      for (const code of ['PORT', 'MAT']) {
        await chooseOption(page, 'Acrescentar disciplina ao plano…', code);
        await clickButton(page, 'Acrescentar');
        await page.waitForSelector(cellSelector(`${code} 1.ª`), { timeout: 60000 });
      }
      for (const grade of ['1.ª', '2.ª', '3.ª']) {
        await typeInCell(page, `PORT ${grade}`, '8');
        await typeInCell(page, `MAT ${grade}`, '6');
      }
      await page.waitForFunction(() => document.querySelector('tfoot')?.innerText.includes('14'));
      await shot(page, 'plan');

      await goToPage(page, 'turmas', 'Turmas');
      await waitForText(page, 'Ainda não há turmas. Clique em "Nova turma".');
      for (const grade of ['1', '2', '3']) {
        await clickButton(page, 'Nova turma');
        await waitForText(page, 'Turma (letra)');
        await fill(page, '.mantine-Modal-body input', grade);
        if (grade === '3') await shot(page, 'class-dialog');
        await clickButton(page, 'Criar');
        await waitForCellValue(page, 'Turma', `${grade}.ª A`);
      }
      await waitForText(page, '14 / 30');
      await shot(page, 'classes');

      await goToPage(page, 'professores', 'Professores');
      await waitForText(page, 'Ainda não há professores.');
      await clickButton(page, 'Novo professor');
      await clickButton(page, 'Novo professor');
      await page.waitForFunction(
        (selector) => document.querySelectorAll(selector).length === 2,
        { timeout: 60000 },
        cellSelector('Código'),
      );
      await typeInCell(page, 'Código', 'am', 0);
      await typeInCell(page, 'Código', 'bc', 1);
      await waitForCellValue(page, 'Código', 'BC');
      assert.deepEqual(await cellValues(page, 'Código'), ['AM', 'BC']);

      await goToPage(page, 'atribuicoes', 'Atribuições (distribuição de serviço)');
      await waitForButtonText(page, 'Sem professor: 6');
      for (const [cls, teacher] of [
        ['1.ª A', 'AM'],
        ['2.ª A', 'AM'],
        ['3.ª A', 'BC'],
      ]) {
        await chooseOption(page, 'Turma', cls);
        await chooseOption(page, 'Professor da turma', teacher);
        await clickButton(page, 'Atribuir');
      }
      await waitForButtonText(page, 'Sem professor: 0');
      await shot(page, 'assignments');

      // A negative plan entry is refused: clamped to 0 it would take the lesson and its teacher.
      await goToPage(page, 'plano', 'Plano de estudos');
      await typeInCell(page, 'PORT 1.ª', '-3');
      await waitForCellValue(page, 'PORT 1.ª', '8');
      const school = await doc(page);
      const port = school.subjects.find((s) => s.code === 'PORT').id;
      const portugues = school.lessons.filter((l) => l.subjectId === port);
      assert.equal(portugues.length, 3);
      assert.ok(portugues.every((l) => l.teacherId !== null));

      // A whole day marked, then cleared, one click each.
      await goToPage(page, 'professores', 'Professores');
      await waitForText(page, '28 / 24'); // AM has two classes: over the general limit
      // The page's own finding stands at its top, beside its badge.
      await page.waitForFunction(() =>
        document
          .querySelector('[data-testid="page-findings"]')
          ?.innerText.includes('tem 28 tempos semanais (máximo 24).'),
      );
      await clickButton(page, 'Definir');
      await waitForText(page, 'Indisponibilidade — Novo professor');
      await page.click('button[aria-label="Segunda-feira (Manhã)"]');
      await page.waitForFunction(
        () => document.querySelectorAll('button[aria-pressed="true"]').length === 6,
      );
      await shot(page, 'availability');
      await page.keyboard.press('Escape');
      await waitForButtonText(page, '6 tempos');
      await clickButton(page, '6 tempos');
      await page.click('button[aria-label="Segunda-feira (Manhã)"]');
      await page.waitForFunction(
        () => document.querySelectorAll('button[aria-pressed="true"]').length === 0,
      );
      await page.keyboard.press('Escape');
      await waitForButtonText(page, 'Definir');

      // AM over the weekly limit is the only finding; a limit of 30 clears it.
      await typeInCell(page, 'Máx./semana', '30', 0);
      await waitForText(page, '28 / 30');
      await goToPage(page, 'verificacao', 'Verificação dos dados');
      await waitForText(page, 'Tudo certo');
      assert.equal((await doc(page)).lessons.length, 6);
    },
  );
});

test('a class given another section follows its new plan column, keeping the lessons with work in them', async () => {
  await withSchool(
    ['--template', 'MZ', '--name', 'Escola Secundária da Polana', '--classes', '10A:1'],
    {},
    async (page) => {
      await goToPage(page, 'professores', 'Professores');
      await clickButton(page, 'Novo professor');
      await typeInCell(page, 'Código', 'HG');

      await goToPage(page, 'atribuicoes', 'Atribuições (distribuição de serviço)');
      await chooseOption(page, 'Professor de HIST em 10.ª A', 'HG');
      await waitForCellValue(page, 'Professor de HIST em 10.ª A', 'HG — Novo professor (3 t)');

      await goToPage(page, 'turmas', 'Turmas');
      await chooseOption(page, 'Secção', 'B');
      await goToPage(page, 'atribuicoes', 'Atribuições (distribuição de serviço)');
      await page.waitForSelector(cellSelector('Professor de BIO em 10.ª A'), { timeout: 60000 });
      const codes = (await query(page, 'assignments')).rows.map((r) => r.code);
      for (const code of ['HIST', 'BIO', 'QUI', 'FIS']) assert.ok(codes.includes(code), code);
      for (const code of ['GEO', 'FRA']) assert.ok(!codes.includes(code), code);
      // HIST stays with its teacher and no periods; it may now be deleted by hand.
      assert.ok(await page.$('button[aria-label="Apagar HIST de 10.ª A"]'));
      await shot(page, 'assignments-section-b');
    },
  );
});

test('deleting a teacher who directs a class clears the class director', async () => {
  await withSchool(
    ['--template', 'MZ', '--name', 'Escola Secundária da Matola', '--classes', '7:1'],
    { confirmAnswers: [true] },
    async (page) => {
      await goToPage(page, 'professores', 'Professores');
      await clickButton(page, 'Novo professor');
      await typeInCell(page, 'Código', 'DT');
      await goToPage(page, 'turmas', 'Turmas');
      await chooseOption(page, 'Director de turma', 'DT');
      await waitForCellValue(page, 'Director de turma', 'DT — Novo professor');

      await goToPage(page, 'professores', 'Professores');
      const asked = nextQuestion(page);
      await page.click('button[aria-label="Apagar o professor Novo professor"]');
      assert.equal(await asked, 'Apagar o professor Novo professor?');
      await waitForText(page, 'Ainda não há professores.');
      await goToPage(page, 'turmas', 'Turmas');
      assert.deepEqual(await cellValues(page, 'Director de turma'), ['']);
      assert.equal((await doc(page)).classes[0].directorId, null);
    },
  );
});
