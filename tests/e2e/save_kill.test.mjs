// The window killed with SIGKILL at a random moment of a save (Ctrl+S) of a 1 MB school over an
// older one: the file is always the whole old or the whole new school, and every backup copy is
// the whole old one. CALVARA_SAVE_TRIALS sets the number of kills (bench/crash/save_trials.sh
// runs 200); the first save of all is timed and not killed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fillByLabel, startCalvara, removeTree } from './harness.mjs';

const trials = Number(process.env.CALVARA_SAVE_TRIALS ?? 2);

// The small fixture school with teachers enough to make it about 1 MB.
function megabyteSchool() {
  const school = JSON.parse(
    readFileSync(new URL('../fixtures/small-school.horario', import.meta.url), 'utf8'),
  );
  for (let i = 0; JSON.stringify(school).length < 1 << 20; i++) {
    school.teachers.push({
      id: `extra-${i}`,
      code: `X${i}`,
      name: `Professor ${i} da escola`,
      gender: 'F',
      phone: `+258 84 000 ${i}`,
      subjects: 'Matemática, Física',
      maxPerWeek: null,
      maxPerDay: null,
      unavailable: [],
    });
  }
  return JSON.stringify(school);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Kills the process and waits until it is gone (or a zombie), so that nothing writes any more.
async function kill(pid) {
  process.kill(pid, 'SIGKILL');
  for (;;) {
    let state;
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      state = stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3);
    } catch {
      return;
    }
    if (state === 'Z' || state === 'X') return;
    await sleep(5);
  }
}

// Opens the school, renames it to `name` and presses Ctrl+S; resolves once the key is pressed.
async function startSave(app, name) {
  const { page } = app;
  await page.waitForSelector('[data-testid="school-heading"]', { timeout: 120000 });
  await page.click('[data-testid="nav-escola"]');
  await fillByLabel(page, 'Nome da escola', name);
  await page.keyboard.press('Tab');
  await page.waitForFunction(
    () => document.querySelector('[data-testid="file-state"]')?.innerText.includes('por gravar'),
    { timeout: 60000 },
  );
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
}

function backupsOf(app) {
  const folder = path.join(app.home, '.local/share/org.calvara.horarios/copias-de-seguranca');
  try {
    return readdirSync(folder)
      .filter((name) => !name.endsWith('.tmp'))
      .map((name) => readFileSync(path.join(folder, name), 'utf8'));
  } catch {
    return [];
  }
}

test('a window killed during a save leaves the whole old or the whole new school', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-morto-'));
  const file = path.join(folder, 'escola.horario');
  const raw = path.join(folder, 'bruta.horario');
  writeFileSync(raw, megabyteSchool());
  execFileSync(process.env.CALVARA_CLI, ['normalize', raw, '-o', file]);
  try {
    // One save to the end, timed from the key to the file's state saying it is saved.
    let app = await startCalvara({ args: [file] });
    let saveMs;
    try {
      await startSave(app, 'Escola 0');
      const started = Date.now();
      await app.page.waitForFunction(
        () => !document.querySelector('[data-testid="file-state"]')?.innerText.includes('gravar'),
        { timeout: 120000 },
      );
      saveMs = Date.now() - started;
    } finally {
      await app.stop();
    }
    assert.equal(JSON.parse(readFileSync(file, 'utf8')).school.name, 'Escola 0');

    let torn = 0;
    let tornCopies = 0;
    let saved = 0;
    for (let k = 1; k <= trials; k++) {
      const before = readFileSync(file, 'utf8');
      const name = `Escola ${k}`;
      app = await startCalvara({ args: [file] });
      try {
        const pid = app.programPid();
        await startSave(app, name);
        await sleep(Math.random() * saveMs * 1.3);
        await kill(pid);
        const after = readFileSync(file, 'utf8');
        if (after !== before) {
          let school = null;
          try {
            school = JSON.parse(after);
          } catch {
            /* torn */
          }
          if (
            school?.school.name === name &&
            school.teachers.length === JSON.parse(before).teachers.length
          )
            saved++;
          else torn++;
        }
        tornCopies += backupsOf(app).filter((copy) => copy !== before).length;
      } finally {
        await app.stop();
      }
    }
    console.log(
      `${trials} kills during saves (one save ${saveMs} ms): ${saved} saved, ${trials - saved - torn} old kept, ${torn} torn files, ${tornCopies} torn copies`,
    );
    assert.equal(torn, 0);
    assert.equal(tornCopies, 0);
  } finally {
    removeTree(folder);
  }
});
