// The frame by keyboard and at the window's sizes: the navigation reached and used with Tab and
// Enter alone, the arrow keys and Ctrl+1 … Ctrl+0, every page opening at its top, and the
// minimum size of 1024 × 680 held by the program itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createSchool, resizeWindow, startCalvara, waitForText } from './harness.mjs';

const current = (page) =>
  page.evaluate(() => document.querySelector('[aria-current="page"]')?.dataset.testid ?? null);

test('the navigation by keyboard, pages at their top, and the minimum window size', async () => {
  const app = await startCalvara();
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    await createSchool(page, 'Escola Primária de Chamanculo', { '1.ª classe': 2 });

    // Tab alone reaches the first entry within a few presses (header buttons come first).
    let reached = false;
    for (let i = 0; i < 15 && !reached; i++) {
      await page.keyboard.press('Tab');
      reached = await page.evaluate(() => document.activeElement?.dataset.testid === 'nav-escola');
    }
    assert.ok(reached, 'Tab never reached "Escola"');
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.equal(ring, 'solid', 'the focused entry shows its focus ring');

    // The arrow keys move the focus; Enter opens the focused page.
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForFunction(
      () => document.querySelector('[aria-current="page"]')?.dataset.testid === 'nav-disciplinas',
    );
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    assert.equal(await current(page), 'nav-calendario');

    // Ctrl+digit opens the pages in the bar's order, 0 being the tenth; the tooltips say so.
    for (const [digit, key] of [
      ['7', 'nav-atribuicoes'],
      ['0', 'nav-impressao'],
      ['3', 'nav-disciplinas'],
    ]) {
      await page.keyboard.down('Control');
      await page.keyboard.press(digit);
      await page.keyboard.up('Control');
      await page.waitForFunction(
        (k) => document.querySelector('[aria-current="page"]')?.dataset.testid === k,
        {},
        key,
      );
    }
    await page.hover('[data-testid="nav-plano"]');
    await waitForText(page, 'Plano de estudos (Ctrl+4)');

    // A long page scrolled to its end; the next page opens at its top.
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    assert.ok((await page.evaluate(() => window.scrollY)) > 0, 'the subjects page scrolls');
    await page.click('[data-testid="nav-plano"]');
    await waitForText(page, 'Plano de estudos');
    assert.equal(await page.evaluate(() => window.scrollY), 0);

    // The window keeps its minimum size even without a window manager.
    assert.deepEqual(await resizeWindow(app, 1024, 680), { width: 1024, height: 680 });
    assert.deepEqual(await resizeWindow(app, 800, 500), { width: 1024, height: 680 });
  } finally {
    await app.stop();
  }
});
