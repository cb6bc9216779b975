// The real window: UI from the asset table, core.wasm answering, the command layer round trip.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { clickButton, startCalvara, waitForText } from './harness.mjs';

test('the window loads the UI, the core and the command layer', async () => {
  const app = await startCalvara();
  try {
    const { page } = app;
    assert.equal(await page.title(), 'Calvara — Horários Escolares');
    await page.waitForSelector('[data-testid="core-version"]', { timeout: 60000 });
    assert.match(await page.$eval('[data-testid="core-version"]', (e) => e.textContent), /0\.1\.0/);
    await page.waitForSelector('[data-testid="backups-folder"]', { timeout: 60000 });

    // save_document then load_document of a text with Portuguese accents.
    const file = path.join(app.home, 'escola.horario');
    const text = 'Escola Secundária de Maputo — Ação, Câmbio, Sábado, ½ «ç»';
    await page.type('[data-testid="path"] input, input[data-testid="path"]', file);
    await page.type('textarea', text);
    await clickButton(page, 'Gravar');
    await waitForText(page, 'Gravado');
    assert.equal(readFileSync(file, 'utf8'), text);

    await page.$eval('textarea', (e) => {
      const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set;
      setter.call(e, '');
      e.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await clickButton(page, 'Abrir');
    await page.waitForFunction((t) => document.querySelector('textarea').value === t, {}, text);

    // A failing command shows its message.
    const missing = path.join(app.home, 'nao-existe.horario');
    await page.$eval('input', (e) => {
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      setter.call(e, '');
      e.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await page.type('input', missing);
    await clickButton(page, 'Abrir');
    await waitForText(page, `Não foi possível abrir ${missing}: `);
    assert.ok(!existsSync(missing));
  } finally {
    await app.stop();
  }
});

