// The real window: UI from the asset table, core.wasm answering, the command layer round trip
// through the school file flows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  clickButton,
  createSchool,
  startCalvara,
  testIdText,
  waitForText,
  removeTree,
} from './harness.mjs';

test('the window loads the UI and the core, and a school goes through save_document and load_document', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-smoke-'));
  const file = path.join(folder, 'acentos.horario');
  const missing = path.join(folder, 'nao-existe.horario');
  const app = await startCalvara({ dialogAnswers: [file, file, missing] });
  try {
    const { page } = app;
    assert.equal(await page.title(), 'Calvara — Horários Escolares');
    // The version comes from core.wasm.
    await waitForText(page, 'Versão 0.1.0');

    const name = 'Escola Secundária de Maputo — Ação, Câmbio, Sábado, ½ «ç»';
    await createSchool(page, name);
    await clickButton(page, 'Gravar');
    await page.waitForFunction(
      () => document.querySelector('[data-testid="file-state"]')?.innerText === 'acentos.horario',
      { timeout: 60000 },
    );
    assert.equal(JSON.parse(readFileSync(file, 'utf8')).school.name, name);

    await page.click('[aria-label="Fechar escola"]');
    await clickButton(page, 'Abrir…');
    await page.waitForSelector('[data-testid="school-heading"]', {
      timeout: 60000,
    });
    assert.equal(
      await testIdText(page, 'school-heading'),
      `— ${name} (${new Date().getFullYear()})`,
    );
    assert.equal(await testIdText(page, 'file-state'), 'acentos.horario');

    // A failing command shows its message.
    await page.click('[aria-label="Fechar escola"]');
    await clickButton(page, 'Abrir…');
    await waitForText(page, 'Não foi possível abrir');
    await waitForText(page, `Não foi possível abrir ${missing}: `);
    assert.ok(!existsSync(missing));
  } finally {
    await app.stop();
    removeTree(folder);
  }
});
