// Broken engines in the real window, one window for the table of cases: an engine that ignores
// the stop request and keeps running (with a helper of its own), and results cut short, not JSON,
// not UTF-8 or naming what the school does not have. The stand-in (the test-only
// CALVARA_TEST_SOLVER) runs the case's script that the test writes before each run. Every case
// must leave the open school as it was, say what went wrong, and let the page keep drawing: the
// longest gap between two frames during the fault is printed (a bound here would only measure
// the machine's load; "frozen" is the one thing refused).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  bridgeUrl,
  clickButton,
  closeNotification,
  goToPage,
  startCalvara,
  tinySchool,
  tinyTeacher,
  waitForNoText,
  waitForText,
  removeTree,
} from './harness.mjs';

// One class, one lesson of ten periods with its teacher.
const school = {
  ...tinySchool(),
  teachers: [tinyTeacher()],
};
school.lessons[0].teacherId = 't1';

// The ten periods of l1, two a day; each case breaks it in one way.
const placements = [0, 1, 2, 3, 4].flatMap((day) =>
  [0, 1].map((period) => ({ lesson: 'l1', day, period, length: 1 })),
);
const resultWith = (changes) => JSON.stringify({ status: 'complete', placements, ...changes });
const FAILED = 'Erro no motor de cálculo';
const REJECTED = 'Resultado rejeitado';

// Each case: the result file's bytes, or `script` (sh, $4 the result path) for a run that ends
// only by force once "Parar" was pressed.
const cases = [
  {
    name: 'an engine that ignores the stop request is ended by force, its helper too',
    script: [
      "trap '' TERM INT HUP",
      `echo '{"phase":"heuristic","attempt":1,"attempts":9,"unplaced":10}' >&2`,
      'echo $$ > "$here/motor.pid"',
      'sleep 600 & echo $! > "$here/ajudante.pid"',
      'while :; do sleep 1; done',
    ].join('\n'),
    title: FAILED,
    message:
      'O motor terminou sem resultado (parado à força por não ter terminado a tempo depois do ' +
      'pedido de paragem): O ficheiro de resultado não existe.',
  },
  {
    name: 'a result cut short',
    result: resultWith({}).slice(0, 60),
    title: FAILED,
    message: 'O resultado do motor não é JSON válido.',
  },
  {
    name: 'a result that is no JSON',
    result: 'Falha de segmentação (núcleo despejado)\n',
    title: FAILED,
    message: 'O resultado do motor não é JSON válido.',
  },
  {
    name: 'a result that is no UTF-8 text',
    result: Buffer.from([0x7b, 0xff, 0xfe, 0x7d]),
    title: FAILED,
    message:
      'O motor terminou sem resultado (saiu com o código 0): O ficheiro de resultado não é ' +
      'texto UTF-8 válido.',
  },
  {
    name: 'a result placing a lesson the school does not have',
    // One block in place of one of l1's: a result with more blocks than the lessons have
    // periods is refused before the check.
    result: resultWith({
      placements: [...placements.slice(1), { ...placements[0], lesson: 'fantasma' }],
    }),
    title: REJECTED,
    message: 'A verificação encontrou 1 problema(s): Aula de uma atribuição que já não existe.',
  },
  {
    name: 'a result placing a lesson on a day the school does not have',
    result: resultWith({ placements: [...placements.slice(1), { ...placements[0], day: 9 }] }),
    title: REJECTED,
    message:
      'A verificação encontrou 1 problema(s): 1.ª A / Matemática: aula num dia não lectivo (dia inexistente, Manhã, 1.º tempo).',
  },
  {
    name: 'a result leaving unplaced a lesson the school does not have',
    result: resultWith({
      status: 'partial',
      unplaced: [{ lesson: 'fantasma', length: 1, message: 'Sem tempo livre.' }],
    }),
    title: REJECTED,
    message: 'O resultado dá por colocar uma aula de uma atribuição que não existe.',
  },
];

// What the page holds of the school: the document and the store's state.
async function storeSnapshot(page) {
  return page.evaluate(
    async (url) => {
      const bridge = await import(url);
      return { doc: bridge.currentDocument(), state: bridge.getState() };
    },
    await bridgeUrl(page),
  );
}

// Starts recording the longest gap between two frames of the page.
function watchFrames(page) {
  return page.evaluate(() => {
    const frames = { last: performance.now(), longest: 0, on: true };
    window.__frames = frames;
    const step = (now) => {
      if (!frames.on) return;
      frames.longest = Math.max(frames.longest, now - frames.last);
      frames.last = now;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

// Stops recording; resolves with the longest gap in ms, the time since the last frame counted.
function longestFrame(page) {
  return page.evaluate(() => {
    const frames = window.__frames;
    frames.on = false;
    return Math.round(Math.max(frames.longest, performance.now() - frames.last));
  });
}

// A process that has ended (or is only left to be reaped) no longer counts.
function alive(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

test('broken engines leave the open school as it was, each with its message', async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-avarias-'));
  const file = path.join(folder, 'Maxaquene.horario');
  const fileText = JSON.stringify(school);
  writeFileSync(file, fileText);
  const solver = path.join(folder, 'motor.sh');
  writeFileSync(solver, '#!/bin/sh\nhere=$(dirname "$0")\n. "$here/caso.sh"\n');
  chmodSync(solver, 0o755);
  const app = await startCalvara({ args: [file], solver });
  const frames = [];
  try {
    const { page } = app;
    await page.waitForSelector('[data-testid="nav-horario"]', { timeout: 60000 });
    await goToPage(page, 'horario', 'Horário');
    await waitForText(page, 'Ainda não há horário. Clique em "Gerar horário".');
    const before = await storeSnapshot(page);
    const runFolder = path.join(app.home, '.cache', 'org.calvara.horarios');

    for (const c of cases) {
      await t.test(c.name, async () => {
        if (c.script) {
          writeFileSync(path.join(folder, 'caso.sh'), c.script);
        } else {
          writeFileSync(path.join(folder, 'resultado'), c.result);
          writeFileSync(path.join(folder, 'caso.sh'), 'cat "$here/resultado" > "$4"\n');
        }
        await watchFrames(page);
        await clickButton(page, 'Gerar horário');
        if (c.script) {
          await waitForText(page, 'A construir o horário — tentativa 1 de 9');
          await clickButton(page, 'Parar');
          await waitForText(page, 'A parar e a guardar o melhor horário encontrado…');
        }
        // The forced stop comes 20 s after "Parar"; a loaded machine may take much longer.
        await waitForText(page, c.title, 180000);
        const longest = await longestFrame(page);
        frames.push([c.name, longest]);
        const shown = await page.evaluate(() =>
          [...document.querySelectorAll('.mantine-Notification-description')].map(
            (e) => e.innerText,
          ),
        );
        assert.deepEqual(shown, [c.message]);
        assert.deepEqual(await storeSnapshot(page), before);
        assert.equal(readFileSync(file, 'utf8'), fileText);
        if (c.script) {
          for (const name of ['motor.pid', 'ajudante.pid']) {
            const pid = readFileSync(path.join(folder, name), 'utf8').trim();
            assert.equal(alive(pid), false, `${name} ${pid} still runs`);
          }
        }
        const leftovers = readdirSync(runFolder).filter((f) =>
          /^(problema|resultado|parar)-/.test(f),
        );
        assert.deepEqual(leftovers, []);
        await closeNotification(page);
        await waitForNoText(page, c.title);
        assert.ok(longest < 10000, `the page drew no frame for ${longest} ms`);
      });
    }
  } finally {
    for (const [name, ms] of frames) console.log(`longest frame ${ms} ms: ${name}`);
    await app.stop();
    removeTree(folder);
  }
});
