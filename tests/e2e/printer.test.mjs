// "Imprimir…" in the real window: one sheet of the small school printed through Qt's print path
// and CUPS to a PDF printer (cups-pdf, on a CUPS server of the test's own, the dialog's answer
// given by the test-only setting), the printed file checked for its pages and their size; a
// cancelled dialog prints nothing; on a machine with no printer the message says so and nothing
// else happens.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir, userInfo } from 'node:os';
import path from 'node:path';
import { clickButton, startCalvara, testIdText, waitForText, removeTree } from './harness.mjs';

const fixture = new URL('../fixtures/small-school.horario', import.meta.url);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const PRINTER = 'Calvara-PDF';
const PPD = '/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd';

// cups-pdf runs only as root (its backend is root's alone) and writes to its user's ~/PDF.
const canPrint =
  process.getuid?.() === 0 &&
  existsSync('/usr/sbin/cupsd') &&
  existsSync('/usr/lib/cups/backend/cups-pdf') &&
  existsSync(PPD);

// A CUPS server of the test's own, on a socket in `dir`, with the PDF printer; the system's
// server, if any, is left alone.
async function startCups(dir) {
  // CUPS runs its filters as "lp", which must reach the spool.
  chmodSync(path.dirname(dir), 0o755);
  for (const sub of ['spool', 'cache', 'state', 'log']) {
    mkdirSync(path.join(dir, sub), { recursive: true });
  }
  const socket = path.join(dir, 'cups.sock');
  writeFileSync(
    path.join(dir, 'cupsd.conf'),
    [
      `Listen ${socket}`,
      'LogLevel warn',
      'WebInterface No',
      'DefaultAuthType None',
      '<Location />',
      '  Order allow,deny',
      '  Allow all',
      '</Location>',
      '<Policy default>',
      '  <Limit All>',
      '    Order deny,allow',
      '    Allow all',
      '  </Limit>',
      '</Policy>',
      '',
    ].join('\n'),
  );
  writeFileSync(
    path.join(dir, 'cups-files.conf'),
    [
      `ServerRoot ${dir}`,
      `RequestRoot ${dir}/spool`,
      `TempDir ${dir}/spool`,
      `CacheDir ${dir}/cache`,
      `StateDir ${dir}/state`,
      `ErrorLog ${dir}/log/error_log`,
      `AccessLog ${dir}/log/access_log`,
      `PageLog ${dir}/log/page_log`,
      'SystemGroup root',
      '',
    ].join('\n'),
  );
  const cupsd = spawn(
    '/usr/sbin/cupsd',
    ['-f', '-c', path.join(dir, 'cupsd.conf'), '-s', path.join(dir, 'cups-files.conf')],
    { stdio: 'ignore' },
  );
  const env = { ...process.env, CUPS_SERVER: socket };
  // The socket is there before the server answers on it.
  for (let i = 0; ; i++) {
    try {
      execFileSync('lpadmin', ['-p', PRINTER, '-v', 'cups-pdf:/', '-E', '-P', PPD], {
        env,
        stdio: 'pipe',
      });
      break;
    } catch (e) {
      if (i >= 100) throw e;
      await sleep(100);
    }
  }
  return { cupsd, socket };
}

// The files cups-pdf wrote for this user since `since` (it names them after the job's title and
// number, so a file of an earlier run may be written over).
const outputFolder = path.join(userInfo().homedir, 'PDF');
const outputs = (since) =>
  (existsSync(outputFolder) ? readdirSync(outputFolder) : [])
    .map((f) => path.join(outputFolder, f))
    .filter((f) => f.endsWith('.pdf') && statSync(f).mtimeMs >= since);

function pdfInfo(file) {
  return execFileSync('pdfinfo', [file], { encoding: 'utf8' });
}

test(
  'printing one sheet to a PDF printer',
  { skip: !canPrint && 'needs root, cupsd and cups-pdf', timeout: 600000 },
  async () => {
    const dir = mkdtempSync(path.join(tmpdir(), 'calvara-printer-'));
    const school = path.join(dir, 'escola.horario');
    const solve = ['solve', fixture.pathname, '-o', school, '--time-limit', '20', '--seed', '1'];
    execFileSync(process.env.CALVARA_CLI, solve, { stdio: 'pipe' });
    const cups = await startCups(path.join(dir, 'cups'));
    const started = Date.now() - 1000;
    const app = await startCalvara({
      args: [school],
      // The second class sheet of four; then "Cancelar".
      printAnswers: [{ printer: PRINTER, copies: 1, from: 2, to: 2 }, null],
      dialogAnswers: [path.join(dir, 'turmas.pdf')],
      environment: { CUPS_SERVER: cups.socket },
    });
    const { page } = app;
    let printed = null;
    try {
      await page.waitForSelector('[data-testid="nav-impressao"]', { timeout: 60000 });
      await page.click('[data-testid="nav-impressao"]');
      await waitForText(page, '1. O que imprimir');
      assert.equal(await testIdText(page, 'sheet-count'), '4 folha(s)');
      // The pages as "Guardar PDF…" saves them, to compare the printed one with.
      await clickButton(page, 'Guardar PDF…');
      await waitForText(page, 'PDF guardado');
      const saved = pdfInfo(path.join(dir, 'turmas.pdf')).match(/Page size:\s+([\d.]+) x ([\d.]+)/);

      await clickButton(page, 'Imprimir…');
      await waitForText(page, 'Enviado para a impressora');
      await waitForText(page, PRINTER);
      assert.deepEqual(app.printsAsked(), ['Imprimir\t1-4']);
      // cups-pdf writes the file once the job has gone through the filters.
      for (let i = 0; i < 600 && !printed; i++) {
        const added = outputs(started);
        if (added.length > 0) printed = added[0];
        else await sleep(100);
      }
      assert.ok(printed, 'cups-pdf wrote no file');
      await sleep(500); // written whole
      const info = pdfInfo(printed);
      assert.match(info, /Pages:\s+1\n/);
      const size = info.match(/Page size:\s+([\d.]+) x ([\d.]+)/);
      assert.ok(size, info);
      // The sheet's own paper, to the point (a landscape sheet comes out turned on its paper, as
      // a printer prints it).
      const paper = (m) => [Number(m[1]), Number(m[2])].sort((a, b) => a - b);
      const [printedPaper, savedPaper] = [paper(size), paper(saved)];
      for (const i of [0, 1]) {
        assert.ok(Math.abs(printedPaper[i] - savedPaper[i]) < 1.5, `${size[0]} / ${saved[0]}`);
      }

      // The sheet itself, not a blank page: its grid and texts darken a good part of the paper.
      const grey = execFileSync('pdftoppm', ['-r', '20', '-gray', printed]);
      const pixels = grey.subarray(
        grey.length - Math.round(savedPaper[0] * savedPaper[1] * (20 / 72) ** 2),
      );
      const dark = pixels.filter((p) => p < 160).length / pixels.length;
      assert.ok(dark > 0.02, `only ${dark} of the page is printed`);

      // Cancelled: nothing sent, nothing said.
      const cancelled = Date.now();
      await clickButton(page, 'Imprimir…');
      for (let i = 0; i < 100 && app.printsAsked().length < 2; i++) await sleep(100);
      assert.equal(app.printsAsked().length, 2);
      await sleep(2000);
      assert.deepEqual(outputs(cancelled), []);
    } finally {
      await app.stop();
      cups.cupsd.kill('SIGTERM');
      await new Promise((r) => (cups.cupsd.exitCode !== null ? r() : cups.cupsd.once('exit', r)));
      if (printed && process.env.CALVARA_KEEP_PRINTED === undefined)
        rmSync(printed, { force: true });
      if (process.env.CALVARA_KEEP_PRINTED === undefined) removeTree(dir);
    }
  },
);

test(
  'with no printer installed the message says so and nothing else happens',
  { timeout: 600000 },
  async () => {
    const dir = mkdtempSync(path.join(tmpdir(), 'calvara-noprinter-'));
    const school = path.join(dir, 'escola.horario');
    execFileSync(
      process.env.CALVARA_CLI,
      ['solve', fixture.pathname, '-o', school, '--seed', '1'],
      {
        stdio: 'pipe',
      },
    );
    const app = await startCalvara({
      args: [school],
      printAnswers: [{ printer: PRINTER, copies: 1 }],
      // No CUPS server answers there.
      environment: { CUPS_SERVER: path.join(dir, 'nenhum.sock') },
    });
    const { page } = app;
    try {
      await page.waitForSelector('[data-testid="nav-impressao"]', { timeout: 60000 });
      await page.click('[data-testid="nav-impressao"]');
      await waitForText(page, '1. O que imprimir');
      await clickButton(page, 'Imprimir…');
      for (let i = 0; i < 300 && app.printsAsked().length === 0; i++) await sleep(100);
      assert.deepEqual(app.printsAsked(), [
        'Não há nenhuma impressora instalada. Instale uma impressora nas definições do sistema e tente de novo.',
      ]);
      // The button is back, and no notice of anything printed or failed.
      await page.waitForFunction(
        () =>
          [...document.querySelectorAll('button')].some(
            (b) => b.innerText.trim() === 'Imprimir…' && !b.disabled && !b.dataset.loading,
          ),
        { timeout: 30000 },
      );
      const text = await page.evaluate(() => document.body.innerText);
      assert.ok(!text.includes('Enviado para a impressora'));
      assert.ok(!text.includes('Não foi possível imprimir'));
    } finally {
      await app.stop();
      removeTree(dir);
    }
  },
);
