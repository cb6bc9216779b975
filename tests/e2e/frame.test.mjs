// The frame in the real window: the wizard, the navigation badges, saving through the save
// dialog, undo and redo, closing with and without saving, the recent list, a damaged file, and
// the window's own close.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  bridgeUrl,
  buttonDisabled,
  clickButton,
  closeNotification,
  createSchool,
  fill,
  fillByLabel,
  startCalvara,
  testIdText,
  tinySchool,
  waitForNoText,
  waitForText,
  nextQuestion,
  removeTree,
} from './harness.mjs';

const UNSAVED = 'Há alterações por gravar. Deseja gravá-las antes de fechar?';
const REMOVE_RECENT = 'Retirar este ficheiro da lista de recentes?';

function tempFolder() {
  return mkdtempSync(path.join(tmpdir(), 'calvara-frame-'));
}

// The number on each navigation entry that shows one.
function badges(page) {
  return page.evaluate(() =>
    Object.fromEntries(
      [...document.querySelectorAll('[data-testid^="badge-"]')].map((b) => [
        b.dataset.testid.slice('badge-'.length),
        Number(b.innerText),
      ]),
    ),
  );
}

async function waitForFileState(page, text) {
  await page.waitForFunction(
    (t) => document.querySelector('[data-testid="file-state"]')?.innerText === t,
    { timeout: 60000 },
    text,
  );
}

// Deletes a subject as a page would, through the store: one undo step.
async function deleteSubject(page, code) {
  await page.evaluate(
    async (url, subjectCode) => {
      const bridge = await import(url);
      const subject = bridge.currentDocument().subjects.find((s) => s.code === subjectCode);
      bridge.perform('deleteSubject', { id: subject.id });
    },
    await bridgeUrl(page),
    code,
  );
}

function subjectCodes(file) {
  return JSON.parse(readFileSync(file, 'utf8')).subjects.map((s) => s.code);
}

test('a new school: the wizard, badges, save through the dialog, automatic save, undo and redo, close and reopen from Recentes', async () => {
  const folder = tempFolder();
  const file = path.join(folder, 'Chamanculo.horario');
  const app = await startCalvara({
    dialogAnswers: [file],
    confirmAnswers: [false, true],
  });
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');

    // The wizard's first step holds back "Seguinte" until the school has a name.
    await clickButton(page, 'Nova escola');
    await waitForText(page, 'Indique o nome da escola');
    assert.equal(await buttonDisabled(page, 'Seguinte'), true);
    await fillByLabel(page, 'Nome da escola', 'Escola Secundária de Chamanculo');
    await waitForNoText(page, 'Indique o nome da escola');
    await clickButton(page, 'Seguinte');
    await waitForText(page, 'Inclui as disciplinas e o plano de estudos da 1.ª à 12.ª classe');
    await clickButton(page, 'Seguinte');
    await waitForText(page, '07:00 – 12:15');
    await fill(page, '[data-testid="shift-start-0"]', '7h');
    await waitForText(page, 'hora inválida');
    assert.equal(await buttonDisabled(page, 'Seguinte'), true);
    await fill(page, '[data-testid="shift-start-0"]', '07:00');
    await clickButton(page, 'Seguinte');
    await waitForText(page, '33 > 30 — escolha um turno com mais tempos ou ajuste depois');
    assert.equal(await testIdText(page, 'grade-row-1').then((t) => t.includes('28 / 30')), true);
    await fill(page, 'input[aria-label="1.ª classe"]', '2');
    await fill(page, 'input[aria-label="10.ª classe A"]', '1');
    await clickButton(page, 'Criar escola (3 turmas)');

    await page.waitForSelector('[data-testid="file-state"]', {
      timeout: 60000,
    });
    assert.equal(await testIdText(page, 'file-state'), 'Ainda não gravado • alterações por gravar');
    assert.equal(
      await testIdText(page, 'school-heading'),
      `— Escola Secundária de Chamanculo (${new Date().getFullYear()})`,
    );
    // 16 lessons without teachers (3 per grade-1 class, 10 for 10.ª A) and 10.ª A over its shift.
    assert.deepEqual(await badges(page), {
      turmas: 1,
      atribuicoes: 16,
      verificacao: 17,
    });
    assert.equal(await page.$eval('[aria-label="Anular (Ctrl+Z)"]', (b) => b.disabled), true);
    assert.equal(await page.$eval('[aria-label="Refazer (Ctrl+Y)"]', (b) => b.disabled), true);

    // The automatic save's 60 s wait, shortened to 300 ms in the page for this part: a school
    // never saved is not saved automatically.
    await page.evaluate(() => {
      const original = window.setTimeout;
      window.calvaraTestSetTimeout = original;
      window.setTimeout = (fn, ms, ...rest) => original(fn, ms === 60000 ? 300 : ms, ...rest);
    });
    await new Promise((r) => setTimeout(r, 1200));
    assert.equal(await testIdText(page, 'file-state'), 'Ainda não gravado • alterações por gravar');

    // Ctrl+S on a school without a path asks for one.
    await page.keyboard.down('Control');
    await page.keyboard.press('s');
    await page.keyboard.up('Control');
    await waitForFileState(page, 'Chamanculo.horario');
    assert.ok(subjectCodes(file).includes('PORT'));

    // Once it has a path, a change is saved automatically after the wait.
    await deleteSubject(page, 'EMR');
    await waitForFileState(page, 'Chamanculo.horario');
    assert.ok(!subjectCodes(file).includes('EMR'));
    await page.evaluate(() => {
      window.setTimeout = window.calvaraTestSetTimeout;
    });

    // An edit, undone with the button and redone with Ctrl+Y, undone again with Ctrl+Z.
    await deleteSubject(page, 'PORT');
    await waitForFileState(page, 'Chamanculo.horario • alterações por gravar');
    assert.equal((await badges(page)).atribuicoes, 13);
    await page.click('[aria-label="Anular (Ctrl+Z)"]');
    await page.waitForFunction(
      () => document.querySelector('[data-testid="badge-atribuicoes"]')?.innerText === '16',
    );
    await page.keyboard.down('Control');
    await page.keyboard.press('y');
    await page.waitForFunction(
      () => document.querySelector('[data-testid="badge-atribuicoes"]')?.innerText === '13',
    );
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await page.waitForFunction(
      () => document.querySelector('[data-testid="badge-atribuicoes"]')?.innerText === '16',
    );
    await page.keyboard.down('Control');
    await page.keyboard.press('y');
    await page.keyboard.up('Control');
    await page.waitForFunction(
      () => document.querySelector('[data-testid="badge-atribuicoes"]')?.innerText === '13',
    );

    // Closing and declining to save writes nothing.
    const declined = nextQuestion(page);
    await page.click('[aria-label="Fechar escola"]');
    assert.equal(await declined, UNSAVED);
    await waitForText(page, 'Recentes');
    assert.ok(subjectCodes(file).includes('PORT'));

    // Reopened from Recentes: clean, as saved.
    assert.equal(await testIdText(page, 'recent').then((t) => t.includes(file)), true);
    await page.click('[data-testid="recent"] button');
    await waitForFileState(page, 'Chamanculo.horario');
    assert.equal((await badges(page)).atribuicoes, 16);

    // In a text field Ctrl+Z keeps its meaning there and leaves the document alone; Ctrl+S in
    // the same field saves the document.
    await deleteSubject(page, 'PORT');
    await waitForFileState(page, 'Chamanculo.horario • alterações por gravar');
    await fillByLabel(page, 'Localidade', 'Maputo');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await new Promise((r) => setTimeout(r, 300));
    assert.equal((await badges(page)).atribuicoes, 13);
    await page.keyboard.down('Control');
    await page.keyboard.press('s');
    await page.keyboard.up('Control');
    await waitForFileState(page, 'Chamanculo.horario');
    assert.ok(!subjectCodes(file).includes('PORT'));

    // Closing and accepting saves to the school's path without asking for one.
    await deleteSubject(page, 'MAT');
    await waitForFileState(page, 'Chamanculo.horario • alterações por gravar');
    const accepted = nextQuestion(page);
    await page.click('[aria-label="Fechar escola"]');
    assert.equal(await accepted, UNSAVED);
    await waitForText(page, 'Recentes');
    assert.ok(!subjectCodes(file).includes('MAT'));
  } finally {
    await app.stop();
    removeTree(folder);
  }
});

test('a cancelled save keeps the school open, and the window asks before it closes', async () => {
  const app = await startCalvara({
    dialogAnswers: [''],
    confirmAnswers: [true, false],
  });
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    assert.equal(await createSchool(page, 'Escola Primária de Mavalane'), 'Criar escola');

    // Yes to saving, then the save dialog cancelled: the school stays open and unsaved.
    const saving = nextQuestion(page);
    await page.click('[aria-label="Fechar escola"]');
    assert.equal(await saving, UNSAVED);
    await waitForFileState(page, 'Ainda não gravado • alterações por gravar');

    // The window's close asks the same question; declining lets the window close.
    const leaving = nextQuestion(page);
    await page.evaluate(() => window.close());
    assert.equal(await leaving, UNSAVED);
    await app.exited;
  } finally {
    await app.stop();
  }
});

// A school with one shift and nothing else.
const school = {
  ...tinySchool(),
  subjects: [],
  plan: { columns: [], rows: [] },
  classes: [],
  lessons: [],
};

test('a damaged file is not opened: its message shows and it may leave the recent list', async () => {
  const folder = tempFolder();
  const file = path.join(folder, 'Maxaquene.horario');
  const other = path.join(folder, 'outro.horario');
  writeFileSync(file, JSON.stringify(school));
  writeFileSync(other, JSON.stringify({ ...school, format: 'Calvara' }));
  const app = await startCalvara({
    dialogAnswers: [other, file],
    confirmAnswers: [true],
  });
  try {
    const { page } = app;
    let asked = null;
    page.on('dialog', (d) => {
      asked = d.message();
    });
    await waitForText(page, 'Nova escola');

    // Not in the recent list: the message only.
    await clickButton(page, 'Abrir…');
    await waitForText(page, 'Este ficheiro não é um ficheiro do Calvara.');
    assert.equal(asked, null);
    await closeNotification(page);
    await waitForNoText(page, 'Este ficheiro não é um ficheiro do Calvara.');

    // Opened once, so recent; then damaged on disk and opened from the list.
    await clickButton(page, 'Abrir…');
    await waitForFileState(page, 'Maxaquene.horario');
    await page.click('[aria-label="Fechar escola"]');
    await waitForText(page, 'Recentes');
    writeFileSync(file, JSON.stringify({ ...school, days: school.days.slice(0, 5) }));
    await page.click('[data-testid="recent"] button');
    await waitForText(page, 'Não foi possível abrir');
    await waitForText(page, 'O ficheiro tem dados inválidos (days');
    await page.waitForFunction(() => !document.querySelector('[data-testid="recent"]'), {
      timeout: 60000,
    });
    assert.equal(asked, REMOVE_RECENT);
    // The notification stays until closed.
    assert.equal(
      await page.evaluate(() => document.body.innerText.includes('Não foi possível abrir')),
      true,
    );
  } finally {
    await app.stop();
    removeTree(folder);
  }
});
