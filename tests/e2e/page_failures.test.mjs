// What broke the window before: files the reader accepted that a page could not draw, and a page
// or the frame failing to draw. Now such files are refused or shown, a part that fails to draw
// gives its message in place of itself, the school can still be saved and the window still closes
// asking about unsaved changes. Failures are provoked by making the core's answer to one query an
// error, as a fault in the core would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  bridgeUrl,
  clickButton,
  closeNotification,
  nextQuestion,
  startCalvara,
  testIdText,
  waitForText,
  removeTree,
} from './harness.mjs';

const UNSAVED = 'Há alterações por gravar. Deseja gravá-las antes de fechar?';

function schoolJson(folder) {
  const file = path.join(folder, 'modelo.horario');
  execFileSync(process.env.CALVARA_CLI, [
    'new',
    '--template',
    'MZ',
    '--name',
    'Escola de Maxaquene',
    '--classes',
    '1-2:2',
    '-o',
    file,
  ]);
  return JSON.parse(readFileSync(file, 'utf8'));
}

// Writes `json` as FILE.horario in `folder`, with `text` replacing the school's name when given
// (to put an escape no JSON writer makes).
function writeSchool(folder, name, json, rawName) {
  const file = path.join(folder, `${name}.horario`);
  let text = JSON.stringify(json, null, 1);
  if (rawName) text = text.replace('"Escola de Maxaquene"', rawName);
  writeFileSync(file, text);
  return file;
}

// Makes the core answer `queryName` with an error from now on (`null` undoes it).
async function failQuery(page, queryName) {
  await page.evaluate(
    async (url, name) => {
      const core = await (await import(url)).loadCore();
      core.realQuery ??= core.query;
      core.query = (q, args) =>
        q === name
          ? JSON.stringify({ ok: false, error: 'Erro interno do núcleo: avaria de ensaio' })
          : core.realQuery(q, args);
    },
    await bridgeUrl(page),
    queryName,
  );
}

async function waitForHeading(page, text) {
  await page.waitForFunction(
    (t) => document.querySelector('[data-testid="school-heading"]')?.innerText.includes(t),
    { timeout: 60000 },
    text,
  );
}

test('a school with repeated ids is refused, one with a lone surrogate opens and every page draws', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-broken-'));
  const json = schoolJson(folder);
  const twins = structuredClone(json);
  twins.classes[1].id = twins.classes[0].id;
  const repeated = writeSchool(folder, 'gemeas', twins);
  const surrogate = writeSchool(folder, 'meia', json, '"Escola \\ud800 de Maxaquene"');
  const app = await startCalvara({ args: [surrogate], dialogAnswers: [repeated] });
  try {
    const { page } = app;
    await waitForHeading(page, 'Escola \ufffd de Maxaquene');
    for (const key of ['atribuicoes', 'turmas', 'professores', 'escola']) {
      await page.click(`[data-testid="nav-${key}"]`);
      await page.waitForSelector('main h2', { timeout: 60000 });
      assert.equal(await page.$('[data-testid="page-failed"]'), null, key);
    }
    await page.click('[aria-label="Fechar escola"]');
    await clickButton(page, 'Abrir…');
    await waitForText(page, 'Não foi possível abrir');
    await waitForText(
      page,
      'O ficheiro tem dados inválidos (classes.1.id: identificador repetido, já usado em classes.0).',
    );
    await closeNotification(page);
    await waitForText(page, 'Nova escola');
  } finally {
    await app.stop();
    removeTree(folder);
  }
});

test('a page that fails to draw gives its message; the header saves and other pages draw', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-broken-'));
  const file = writeSchool(folder, 'escola', schoolJson(folder));
  const app = await startCalvara({ args: [file] });
  try {
    const { page } = app;
    await waitForHeading(page, 'Escola de Maxaquene');
    await page.click('[data-testid="nav-calendario"]');
    await clickButton(page, 'Acrescentar turno');
    await waitForText(page, 'alterações por gravar');
    const shifts = JSON.parse(readFileSync(file, 'utf8')).shifts.length;

    await failQuery(page, 'teachersTable');
    await page.click('[data-testid="nav-professores"]');
    await page.waitForSelector('[data-testid="page-failed"]', { timeout: 60000 });
    await waitForText(page, 'Esta página não pode ser mostrada');
    assert.match(await testIdText(page, 'crash-details'), /avaria de ensaio/);

    // The header and the navigation go on.
    await clickButton(page, 'Gravar');
    await page.waitForFunction(
      () => !document.querySelector('[data-testid="file-state"]')?.innerText.includes('alterações'),
      { timeout: 60000 },
    );
    assert.equal(JSON.parse(readFileSync(file, 'utf8')).shifts.length, shifts + 1);
    await failQuery(page, null);
    await page.click('[data-testid="nav-turmas"]');
    await page.waitForFunction(() => !document.querySelector('[data-testid="page-failed"]'), {
      timeout: 60000,
    });
    await page.click('[data-testid="nav-professores"]');
    await waitForText(page, 'Professores');
    assert.equal(await page.$('[data-testid="page-failed"]'), null);
  } finally {
    await app.stop();
    removeTree(folder);
  }
});

test('when the whole frame fails, a copy can be saved and the window closes asking first', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-broken-'));
  const file = writeSchool(folder, 'escola', schoolJson(folder));
  const copy = path.join(folder, 'copia.horario');
  const shifts = JSON.parse(readFileSync(file, 'utf8')).shifts.length;
  const app = await startCalvara({ args: [file], dialogAnswers: [copy], confirmAnswers: [true] });
  try {
    const { page } = app;
    await waitForHeading(page, 'Escola de Maxaquene');
    // The navigation's badges fail once the document changes.
    await failQuery(page, 'dataIssues');
    const addShift = async () =>
      page.evaluate(async (url) => (await import(url)).perform('addShift'), await bridgeUrl(page));
    await addShift();
    await page.waitForSelector('[data-testid="frame-failed"]', { timeout: 60000 });
    await waitForText(page, 'A janela do Calvara encontrou um erro');

    await clickButton(page, 'Gravar uma cópia…');
    await waitForFile(copy, (json) => json.shifts.length === shifts + 1);

    // Another change, unsaved: the window's close asks, and "Sim" saves it where the school
    // now lives (the copy) before the window goes.
    await addShift();
    const asked = nextQuestion(page);
    await page.evaluate(() => window.close());
    assert.equal(await asked, UNSAVED);
    await app.exited;
    assert.equal(JSON.parse(readFileSync(copy, 'utf8')).shifts.length, shifts + 2);
    assert.equal(JSON.parse(readFileSync(file, 'utf8')).shifts.length, shifts);
  } finally {
    await app.stop();
    removeTree(folder);
  }
});

// Waits until `file` holds JSON that satisfies `holds`.
async function waitForFile(file, holds) {
  const started = Date.now();
  for (;;) {
    try {
      if (holds(JSON.parse(readFileSync(file, 'utf8')))) return;
    } catch {
      /* not written yet */
    }
    if (Date.now() - started > 60000) throw new Error(`${file} was not written`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
