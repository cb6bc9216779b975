// The window ended from outside: SIGTERM to its process group, as a logout sends it to every
// program of the session (the page's renderer goes at the same moment), and SIGKILL during an
// engine run. What the next start in the same home finds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  bridgeUrl,
  fillByLabel,
  startCalvara,
  testIdText,
  tinySchool,
  waitForText,
  removeTree,
} from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Whether the process has ended (gone, or a zombie nobody reaped yet).
function hasEnded(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat[stat.lastIndexOf(')') + 2] === 'Z';
  } catch {
    return true;
  }
}

// Resolves with the milliseconds until the process ended; rejects after `timeout`.
async function endOf(pid, timeout = 10000) {
  const started = Date.now();
  while (!hasEnded(pid)) {
    if (Date.now() - started > timeout) throw new Error(`process ${pid} still runs`);
    await sleep(5);
  }
  return Date.now() - started;
}

const dataFolder = (home) => path.join(home, '.local/share/org.calvara.horarios');

test('SIGTERM to the group ends the window within 2 s and the next start offers its unsaved edit', async () => {
  const home = mkdtempSync(path.join(tmpdir(), 'calvara-e2e-'));
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-sinal-'));
  const file = path.join(folder, 'escola.horario');
  writeFileSync(file, JSON.stringify(tinySchool(), null, 1));
  const saved = readFileSync(file, 'utf8');
  const copy = path.join(dataFolder(home), 'recuperacao.json');
  try {
    let app = await startCalvara({ home, ownGroup: true, args: [file] });
    try {
      const { page } = app;
      await page.waitForSelector('[data-testid="school-heading"]', { timeout: 120000 });
      await fillByLabel(page, 'Nome da escola', 'Escola Depois do Sinal');
      await page.keyboard.press('Tab');
      await waitForText(page, 'alterações por gravar');
      // The page hands its unsaved version over just after the edit (once a second at most).
      await sleep(2000);
      const pid = app.programPid();
      process.kill(-pid, 'SIGTERM');
      const ms = await endOf(pid);
      assert.ok(ms < 2000, `the window took ${ms} ms to end`);
    } finally {
      await app.stop();
    }
    assert.equal(readFileSync(file, 'utf8'), saved);
    assert.ok(existsSync(copy), 'no recovery copy');

    app = await startCalvara({ home, confirmAnswers: [true] });
    try {
      const { page } = app;
      await waitForText(page, 'Escola Depois do Sinal');
      assert.equal(await testIdText(page, 'file-state'), 'escola.horario • alterações por gravar');
      assert.deepEqual(app.confirmsAsked(), [
        'Recuperar as alterações não gravadas de Escola Depois do Sinal?',
      ]);
      // Nothing replaced on the yes alone; the next save writes the school where it came from.
      assert.equal(readFileSync(file, 'utf8'), saved);
      await page.keyboard.down('Control');
      await page.keyboard.press('s');
      await page.keyboard.up('Control');
      await page.waitForFunction(
        () => !document.querySelector('[data-testid="file-state"]')?.innerText.includes('gravar'),
      );
      assert.equal(JSON.parse(readFileSync(file, 'utf8')).school.name, 'Escola Depois do Sinal');
      for (let i = 0; i < 100 && existsSync(copy); i++) await sleep(50);
      assert.ok(!existsSync(copy), 'the recovery copy outlived the save');
    } finally {
      await app.stop();
    }
  } finally {
    removeTree(home);
    removeTree(folder);
  }
});

test('a window killed during a run takes its engine along, and the next start removes the run files', async () => {
  const home = mkdtempSync(path.join(tmpdir(), 'calvara-e2e-'));
  // The cache folder is the web view's too: only the run files count.
  const runFolder = path.join(home, '.cache', 'org.calvara.horarios');
  const runFiles = () =>
    existsSync(runFolder)
      ? readdirSync(runFolder).filter((f) => /^(problema|resultado|parar)-/.test(f))
      : [];
  try {
    let app = await startCalvara({ home, solver: process.env.CALVARA_STANDIN_ENGINE });
    try {
      const { page } = app;
      await waitForText(page, 'Nova escola');
      // The stand-in's script: its process id as the result file, then a long wait.
      await page.evaluate(
        async (url) => {
          void (await import(url)).invoke('run_solver', { problem: 'pid\nsleep 60000\nresult {}' });
        },
        await bridgeUrl(page),
      );
      let engine = null;
      for (let i = 0; i < 600 && !engine; i++) {
        const result = runFiles().find((f) => f.startsWith('resultado-'));
        if (result) engine = Number(readFileSync(path.join(runFolder, result), 'utf8')) || null;
        if (!engine) await sleep(50);
      }
      assert.ok(engine, 'the engine did not start');
      const program = app.programPid();
      process.kill(program, 'SIGKILL');
      await endOf(program);
      await endOf(engine, 5000);
      assert.ok(runFiles().length > 0);
    } finally {
      await app.stop();
    }

    app = await startCalvara({ home });
    try {
      await waitForText(app.page, 'Nova escola');
      assert.deepEqual(runFiles(), []);
    } finally {
      await app.stop();
    }
  } finally {
    removeTree(home);
  }
});
