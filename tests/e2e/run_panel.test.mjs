// The "Horário" page in the real window: a run of the real engine stored and undone, and stand-in
// engines (shell scripts named through the test-only CALVARA_TEST_SOLVER) for a result with a
// teacher clash, a crash, a long run stopped with "Parar", and "Reajustar" moving one lesson.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  buttonDisabled,
  clickButton,
  closeNotification,
  startCalvara,
  testIdText,
  tinySchool,
  tinyTeacher,
  waitForNoText,
  waitForText,
  removeTree,
} from './harness.mjs';

// Two classes of one grade, one teacher: five periods of Matemática each, 5 s of engine time.
const tiny = tinySchool();
const school = {
  ...tiny,
  subjects: [{ ...tiny.subjects[0], pref: 'none' }],
  plan: { ...tiny.plan, rows: [{ subjectId: 'mat', hours: { c1: 5 } }] },
  classes: ['A', 'B'].map((s, i) => ({ ...tiny.classes[0], id: `k${i + 1}`, name: `1.ª ${s}` })),
  teachers: [tinyTeacher()],
  lessons: [1, 2].map((i) => ({
    ...tiny.lessons[0],
    id: `l${i}`,
    classId: `k${i}`,
    teacherId: 't1',
  })),
  rules: { ...tiny.rules, timeLimit: 5 },
};

// Every period of both classes, l1 in the first period and l2 in the second of each day.
const everyPeriod = [0, 1, 2, 3, 4].flatMap((day) => [
  { lesson: 'l1', day, period: 0, length: 1 },
  { lesson: 'l2', day, period: 1, length: 1 },
]);

// Opens the school through "Abrir…" and shows the "Horário" page.
async function openOnRunPanel(body, { standIn } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-run-'));
  const file = path.join(folder, 'Maxaquene.horario');
  writeFileSync(file, JSON.stringify(school));
  let solver;
  if (standIn) {
    solver = path.join(folder, 'motor.sh');
    writeFileSync(solver, `#!/bin/sh\n${standIn}\n`);
    chmodSync(solver, 0o755);
  }
  const app = await startCalvara({
    dialogAnswers: [file],
    solver,
    confirmAnswers: [true, true],
  });
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    await clickButton(page, 'Abrir…');
    await page.waitForSelector('[data-testid="nav-horario"]', { timeout: 60000 });
    await page.click('[data-testid="nav-horario"]');
    await waitForText(page, 'Ainda não há horário. Clique em "Gerar horário".');
    await body(page, { file, folder });
  } finally {
    await app.stop();
    removeTree(folder);
  }
}

// waitForText that says what the page showed when the text did not come.
async function see(page, text, timeout) {
  try {
    await waitForText(page, text, timeout);
  } catch (e) {
    const shown = await page.evaluate(() => document.body.innerText).catch(() => '?');
    throw new Error(`"${text}" did not appear; the page shows:\n${shown}`, {
      cause: e,
    });
  }
}

const badgeTexts = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('[data-testid="run-summary"] .mantine-Badge-root')].map(
      (b) => b.textContent,
    ),
  );

// The newest notification's box once it has come to rest, and the boxes of the header's "Gravar"
// and undo buttons.
const noticeAndHeader = (page) =>
  page
    .waitForFunction(
      () => {
        const root = [...document.querySelectorAll('.mantine-Notification-root')].at(-1);
        if (!root) return null;
        const box = (e) => {
          const r = e.getBoundingClientRect();
          return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
        };
        const notice = box(root);
        const still = window.calvaraLastNotice === JSON.stringify(notice);
        window.calvaraLastNotice = JSON.stringify(notice);
        if (!still) return null;
        const save = [...document.querySelectorAll('button')].find((b) => b.innerText === 'Gravar');
        return {
          notice,
          window: window.innerWidth,
          header: box(document.querySelector('header')),
          save: box(save),
          undo: box(document.querySelector('[aria-label="Anular (Ctrl+Z)"]')),
        };
      },
      { polling: 'raf' },
    )
    .then((h) => h.jsonValue());

const overlaps = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

test('the real engine places every lesson; the notice stands at the top right; a lesson taken off drops "Completo" and the proof until Ctrl+Z', async () => {
  await openOnRunPanel(async (page) => {
    await clickButton(page, 'Gerar horário');
    await waitForText(page, 'Horário completo');
    await waitForText(page, 'Todas as aulas foram colocadas, sem conflitos.');
    const place = await noticeAndHeader(page);
    assert.ok(place.notice.width >= 320, JSON.stringify(place));
    assert.ok(place.window - place.notice.right < 40, JSON.stringify(place));
    assert.ok(place.notice.top >= place.header.bottom, JSON.stringify(place));
    assert.ok(!overlaps(place.notice, place.save) && !overlaps(place.notice, place.undo));
    const badges = await badgeTexts(page);
    assert.deepEqual(badges.slice(0, 5), [
      'Completo',
      '10 / 10 tempos colocados',
      'Sem conflitos',
      'Sem tempos vazios nas turmas',
      'Sem tempos vazios dos professores',
    ]);
    assert.match(badges[5], /^(Optimizado \(SAT\)|Heurística) · [\d.]+ s$/);
    assert.match(
      await testIdText(page, 'run-generated'),
      /^Gerado em \d\d\/\d\d\/\d{4}, \d\d:\d\d:\d\d$/,
    );
    assert.equal(await buttonDisabled(page, 'Gerar novo horário'), false);

    // A lesson off the board: the counts follow, and nothing proves it cannot go back.
    await page.click('[data-testid="editor-card"] [aria-label="Retirar do horário"]');
    await see(page, 'Aulas por colocar (1 tempos)');
    assert.deepEqual((await badgeTexts(page)).slice(0, 4), [
      'Parcial',
      '9 / 10 tempos colocados',
      'Sem conflitos',
      'Sem tempos vazios nas turmas',
    ]);
    assert.equal((await badgeTexts(page)).at(-1), 'Alterado à mão (1 alteração)');
    assert.match(await testIdText(page, 'run-missing'), /Pode tentar gerar de novo/);
    assert.doesNotMatch(await testIdText(page, 'run-missing'), /Está provado/);

    const undo = async () => {
      await page.keyboard.down('Control');
      await page.keyboard.press('z');
      await page.keyboard.up('Control');
    };
    await undo();
    await see(page, '10 / 10 tempos colocados');
    assert.equal((await badgeTexts(page))[0], 'Completo');
    assert.equal((await badgeTexts(page)).length, 6);
    await undo();
    await waitForText(page, 'Ainda não há horário. Clique em "Gerar horário".');
  });
});

test('a result with a teacher clash is rejected, naming it, and the school stays as it was', async () => {
  const clash = JSON.stringify({
    status: 'complete',
    placements: [
      { lesson: 'l1', day: 0, period: 0, length: 1 },
      { lesson: 'l2', day: 0, period: 0, length: 1 },
    ],
  });
  await openOnRunPanel(
    async (page) => {
      await clickButton(page, 'Gerar horário');
      await waitForText(page, 'Resultado rejeitado');
      await waitForText(
        page,
        'A verificação encontrou 1 problema(s): Ana Macuácua está em duas turmas ao mesmo tempo (Segunda-feira, Manhã, 1.º tempo).',
      );
      assert.equal(
        await testIdText(page, 'run-empty'),
        'Ainda não há horário. Clique em "Gerar horário".',
      );
      assert.equal(await page.$eval('[aria-label="Anular (Ctrl+Z)"]', (b) => b.disabled), true);
    },
    { standIn: `printf '%s' '${clash}' > "$4"` },
  );
});

test('an engine that crashes ends in "Erro no motor de cálculo" and the page can start again', async () => {
  await openOnRunPanel(
    async (page) => {
      await clickButton(page, 'Gerar horário');
      await waitForText(page, 'Erro no motor de cálculo');
      await waitForText(
        page,
        'O motor terminou sem resultado (terminado pelo sinal SIGKILL): O ficheiro de resultado não existe.',
      );
      assert.equal(await buttonDisabled(page, 'Gerar horário'), false);
      await closeNotification(page);
      await waitForNoText(page, 'Erro no motor de cálculo');
      await page.click('[data-testid="nav-verificacao"]');
      await page.click('[data-testid="nav-horario"]');
      await clickButton(page, 'Gerar horário');
      await waitForText(page, 'Erro no motor de cálculo');
    },
    { standIn: 'kill -9 $$' },
  );
});

test('a run goes on across pages with its "Parar", which asks the engine to stop; its best timetable is stored flagged as interrupted', async () => {
  const best = JSON.stringify({
    status: 'complete',
    stats: { engine: 'heuristic', seconds: 1.5, stopped_by_user: true },
    placements: everyPeriod,
  });
  const script = [
    `echo '{"phase":"heuristic","attempt":3,"attempts":9,"unplaced":2}' >&2`,
    'while [ ! -e "$6" ]; do sleep 0.1; done',
    'sleep 4',
    `printf '%s' '${best}' > "$4"`,
  ].join('\n');
  await openOnRunPanel(
    async (page) => {
      await clickButton(page, 'Gerar horário');
      await see(page, 'A construir o horário — tentativa 3 de 9, 2 bloco(s) por colocar');
      await see(
        page,
        's decorridos · tempo máximo 5 s (pode alterar em Calendário › Regras gerais)',
      );
      // Another page and back: the run is still shown, with its progress and its "Parar".
      await page.click('[data-testid="nav-verificacao"]');
      await see(page, 'Verificação dos dados');
      await page.click('[data-testid="nav-horario"]');
      await see(page, 'A construir o horário — tentativa 3 de 9, 2 bloco(s) por colocar');
      assert.equal(await buttonDisabled(page, 'Parar'), false);
      await clickButton(page, 'Parar');
      await see(page, 'A parar e a guardar o melhor horário encontrado…');
      await see(page, 'Horário completo');
      assert.match(await testIdText(page, 'run-generated'), / · interrompido pelo utilizador$/);
      // A result without the engine's teacher gaps shows no badge of them.
      assert.equal((await badgeTexts(page))[4], 'Heurística · 1.5 s');
    },
    { standIn: script },
  );
});

test('"Reajustar" moves the least and says so, lists and marks what moved, offers only the changed sheets; "Gerar novo horário" clears it all', async () => {
  // With the timetable as its reference, 1.ª A's Monday lesson goes to the third period.
  const result = (placements, stats) => JSON.stringify({ status: 'complete', stats, placements });
  const adjusted = result(
    everyPeriod.map((p) => (p.lesson === 'l1' && p.day === 0 ? { ...p, period: 2 } : p)),
    { engine: 'heuristic', seconds: 0.2, moved: 1, moves_lower_bound: 1, moves_proven: true },
  );
  const fresh = result(everyPeriod, { engine: 'heuristic', seconds: 0.2 });
  const script = [
    `if grep -q '"reference"' "$2"; then printf '%s' '${adjusted}' > "$4";`,
    `else printf '%s' '${fresh}' > "$4"; fi`,
  ].join('\n');
  const markedCards = (page) =>
    page.$$eval('[data-testid="card-moved"]', (marks) => marks.map((m) => m.title));
  // A run's notice closed, so that it covers none of the page's buttons.
  const noticeClosed = async (page) => {
    await closeNotification(page);
    await waitForNoText(page, 'Todas as aulas foram colocadas');
  };
  await openOnRunPanel(
    async (page) => {
      await clickButton(page, 'Gerar horário');
      await see(page, 'Todas as aulas foram colocadas');
      await noticeClosed(page);
      assert.equal(await testIdText(page, 'run-moves'), null);
      await clickButton(page, 'Reajustar (mexer o mínimo)');
      await see(page, '1 aula mudou de tempo; pelo menos 1 tinha de mudar (mínimo provado).');
      await noticeClosed(page);
      assert.match(await testIdText(page, 'run-changes'), /^Mudanças desde o horário de /);
      assert.deepEqual(
        await page.$$eval('[data-testid="run-change"]', (items) => items.map((i) => i.innerText)),
        ['1.ª A — Matemática (Ana Macuácua): Segunda-feira 1.º → Segunda-feira 3.º'],
      );
      assert.deepEqual(await markedCards(page), ['Antes: Segunda-feira 1.º']);

      await page.click('[data-testid="nav-impressao"]');
      await see(page, 'Só as folhas que mudaram (1)');
      await page.click('[data-testid="print-changed-only"]');
      await see(page, '1 folha(s)');

      await page.click('[data-testid="nav-horario"]');
      await clickButton(page, 'Gerar novo horário');
      await see(page, 'Todas as aulas foram colocadas');
      assert.equal(await testIdText(page, 'run-changes'), null);
      assert.equal(await testIdText(page, 'run-moves'), null);
      assert.deepEqual(await markedCards(page), []);
    },
    { standIn: script },
  );
});
