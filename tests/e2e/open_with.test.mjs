// "Abrir com": `calvara FILE` opens that school at start as "Abrir…" does, and a second start with
// a file brings the open window forward, opening the file only while the welcome screen shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { clickButton, startCalvara, testIdText, waitForText, removeTree } from './harness.mjs';

function schoolFile(folder, name) {
  const file = path.join(folder, `${name}.horario`);
  execFileSync(process.env.CALVARA_CLI, ['new', '--template', 'MZ', '--name', name, '-o', file]);
  return file;
}

async function waitForHeading(page, text) {
  await page.waitForFunction(
    (t) => document.querySelector('[data-testid="school-heading"]')?.innerText.includes(t),
    { timeout: 60000 },
    text,
  );
}

test('calvara FILE opens the school at start and lists it among the recent files', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-open-'));
  const file = schoolFile(folder, 'Escola de Chamanculo');
  const app = await startCalvara({ args: [file] });
  try {
    const { page } = app;
    await waitForHeading(page, 'Escola de Chamanculo');
    assert.equal(await testIdText(page, 'file-state'), 'Escola de Chamanculo.horario');
    await page.click('[aria-label="Fechar escola"]');
    await waitForText(page, 'Recentes');
    assert.match(await testIdText(page, 'recent'), /Escola de Chamanculo\.horario/);
  } finally {
    await app.stop();
    removeTree(folder);
  }
});

test('a damaged file named at start gives the message of "Abrir…" and the welcome screen stays', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-open-'));
  const file = path.join(folder, 'estragada.horario');
  writeFileSync(file, '{"format": "calvara", "version": 1');
  const app = await startCalvara({ args: [file] });
  try {
    const { page } = app;
    await waitForText(page, 'Não foi possível abrir');
    await waitForText(page, 'O ficheiro está danificado ou não é um ficheiro do Calvara.');
    assert.equal(await testIdText(page, 'file-state'), null);
    await waitForText(page, 'Nova escola');
  } finally {
    await app.stop();
    removeTree(folder);
  }
});

test('a second start with a file opens it on the welcome screen and leaves an open school alone', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-open-'));
  const first = schoolFile(folder, 'Escola de Maxaquene');
  const second = schoolFile(folder, 'Escola de Mavalane');
  const app = await startCalvara();
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    assert.equal(await app.startAgain([first]), 0);
    await waitForHeading(page, 'Escola de Maxaquene');

    // With a school open (and unsaved changes) the window only comes forward.
    await page.click('[data-testid="nav-calendario"]');
    await clickButton(page, 'Acrescentar turno');
    await waitForText(page, 'alterações por gravar');
    assert.equal(await app.startAgain([second]), 0);
    await new Promise((r) => setTimeout(r, 1500));
    assert.match(await testIdText(page, 'school-heading'), /Escola de Maxaquene/);
    assert.match(
      await testIdText(page, 'file-state'),
      /Escola de Maxaquene\.horario • alterações por gravar/,
    );
    assert.equal((await page.browser().pages()).length, 1);
  } finally {
    await app.stop();
    removeTree(folder);
  }
});
