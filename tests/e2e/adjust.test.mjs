// "Reajustar (mexer o mínimo)" in the real window: a stand-in engine (test-only
// CALVARA_TEST_SOLVER) answers a problem that carries the current timetable as its reference by
// moving one lesson; the summary counts it against the least, "Mudanças" lists it, its card is
// marked, the printing page offers only the changed sheets, and "Gerar novo horário" clears it all.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  clickButton,
  closeNotification,
  startCalvara,
  testIdText,
  tinySchool,
  tinyTeacher,
  waitForNoText,
  waitForText,
} from './harness.mjs';

// Two classes, one teacher, five periods of Matemática each: l1 first and l2 second every day.
const tiny = tinySchool();
const placed = [0, 1, 2, 3, 4].flatMap((day) => [
  { lesson: 'l1', day, period: 0, length: 1 },
  { lesson: 'l2', day, period: 1, length: 1 },
]);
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
  timetable: {
    generatedAt: '2027-01-02T12:00:00.000Z',
    engine: 'heuristic',
    seconds: 1,
    provenMinimum: true,
    stoppedByUser: false,
    classGaps: 0,
    dataSignature: '',
    placements: placed.map((p) => ({
      lessonId: p.lesson,
      day: p.day,
      period: p.period,
      length: 1,
      locked: false,
    })),
    unplaced: [],
  },
};

// With a reference, 1.ª A's Monday lesson goes to the third period; without, all as before.
const result = (placements, stats) => JSON.stringify({ status: 'complete', stats, placements });
const adjusted = result(
  placed.map((p) => (p.lesson === 'l1' && p.day === 0 ? { ...p, period: 2 } : p)),
  { engine: 'heuristic', seconds: 0.2, moved: 1, moves_lower_bound: 1, moves_proven: true },
);
const fresh = result(placed, { engine: 'heuristic', seconds: 0.2 });
const standIn = [
  `if grep -q '"reference"' "$2"; then printf '%s' '${adjusted}' > "$4";`,
  `else printf '%s' '${fresh}' > "$4"; fi`,
].join('\n');

// waitForText that says what the page showed when the text did not come.
async function see(page, text) {
  try {
    await waitForText(page, text);
  } catch (e) {
    const shown = await page.evaluate(() => document.body.innerText).catch(() => '?');
    throw new Error(`"${text}" did not appear; the page shows:\n${shown}`, { cause: e });
  }
}

const markedCards = (page) =>
  page.$$eval('[data-testid="card-moved"]', (marks) => marks.map((m) => m.title));

test('"Reajustar" moves the least, says so, marks and lists what moved, offers the changed sheets; "Gerar novo horário" clears the marks', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-adjust-'));
  const file = path.join(folder, 'Maxaquene.horario');
  writeFileSync(file, JSON.stringify(school));
  const solver = path.join(folder, 'motor.sh');
  writeFileSync(solver, `#!/bin/sh\n${standIn}\n`);
  chmodSync(solver, 0o755);
  const app = await startCalvara({ dialogAnswers: [file], solver, confirmAnswers: [true] });
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    await clickButton(page, 'Abrir…');
    await page.waitForSelector('[data-testid="nav-horario"]', { timeout: 60000 });
    await page.click('[data-testid="nav-horario"]');
    await clickButton(page, 'Reajustar (mexer o mínimo)');
    await see(page, '1 aula mudou de tempo; pelo menos 1 tinha de mudar (mínimo provado).');
    await closeNotification(page);
    await waitForNoText(page, 'Todas as aulas foram colocadas');
    assert.match(
      await testIdText(page, 'run-changes'),
      /^Mudanças desde o horário de 02\/01\/2027/,
    );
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
  } finally {
    await app.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});
