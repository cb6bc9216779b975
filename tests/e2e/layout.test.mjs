// The wide data pages at the window's initial size and at its minimum: at 1280 × 800 every column
// of "Disciplinas e salas", "Turmas" and "Professores" is in view without sideways scrolling, also
// with the gender columns of a school that separates boys' and girls' classes; at 1024 × 680
// their frames scroll sideways with the first column sticky and clear of the second, the last
// column reachable; on "Atribuições" "Atribuir" stays beside its choice and no code badge is cut.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  clickButton,
  goToPage,
  resizeWindow,
  startCalvara,
  waitForText,
  removeTree,
} from './harness.mjs';

const SCHOOL = new URL('../fixtures/small-school.horario', import.meta.url).pathname;

async function goTo(page, key, title) {
  await goToPage(page, key, title);
  await page.waitForSelector('.calvara-scroll-frame tbody tr td', { timeout: 60000 });
}

// The boxes of the table's first body row (its cells and the controls in its last cell), the
// frame's, and how far the frame scrolls sideways, with the frame scrolled to `scrollLeft`.
function measure(page, scrollLeft) {
  return page.evaluate((left) => {
    const frame = document.querySelector('.calvara-scroll-frame');
    frame.scrollLeft = left === 'end' ? frame.scrollWidth : left;
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    const row = frame.querySelector('tbody tr:not([aria-hidden])');
    const cells = [...row.children];
    return {
      frame: box(frame),
      sideways: frame.scrollWidth - frame.clientWidth,
      cells: cells.map(box),
      last: [...cells.at(-1).querySelectorAll('button, input')].map(box),
      heads: [...frame.querySelectorAll('thead th')].map(box),
      window: { width: innerWidth, height: innerHeight },
    };
  }, scrollLeft);
}

const WIDE_PAGES = [
  ['disciplinas', 'Disciplinas e salas'],
  ['turmas', 'Turmas'],
  ['professores', 'Professores'],
];

test('the wide pages at 1280 × 800 and at 1024 × 680', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-layout-'));
  const file = path.join(folder, 'escola.horario');
  copyFileSync(SCHOOL, file);
  const app = await startCalvara({ dialogAnswers: [file] });
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    await clickButton(page, 'Abrir…');
    await page.waitForSelector('[data-testid="file-state"]', { timeout: 60000 });

    assert.deepEqual(await resizeWindow(app, 1280, 800), { width: 1280, height: 800 });
    // Then again with the gender columns of a school that separates boys' and girls' classes.
    for (const separated of [false, true]) {
      if (separated) {
        await goToPage(page, 'escola', 'Escola');
        const separate = await page.waitForFunction(
          () =>
            [...document.querySelectorAll('label')].find(
              (l) => l.innerText === 'Separar as turmas em Masculino e Feminino',
            )?.control,
          { timeout: 60000 },
        );
        await separate.asElement().click();
        await page.waitForFunction(
          () => [...document.querySelectorAll('label')].some((l) => l.innerText === 'A partir da'),
          { timeout: 60000 },
        );
      }
      for (const [key, title] of WIDE_PAGES) {
        await goTo(page, key, title);
        const m = await measure(page, 0);
        const what = `${title}${separated ? ' (by gender)' : ''}`;
        assert.equal(m.sideways, 0, `${what}: no sideways scrolling at 1280 × 800`);
        assert.ok(m.last.length > 0, `${what}: the last column has its control`);
        for (const b of [...m.last, ...m.heads]) {
          assert.ok(
            b.left >= m.frame.left && b.right <= m.frame.right,
            `${what}: ${JSON.stringify(b)} in view`,
          );
        }
      }
    }

    assert.deepEqual(await resizeWindow(app, 1024, 680), { width: 1024, height: 680 });
    for (const [key, title] of WIDE_PAGES) {
      await goTo(page, key, title);
      const rest = await measure(page, 0);
      assert.ok(
        rest.cells[0].right <= rest.cells[1].left + 0.5,
        `${title}: first column clear of the second`,
      );
      const end = await measure(page, 'end');
      assert.ok(
        Math.abs(end.cells[0].left - end.frame.left) <= 1.5,
        `${title}: the first column stays`,
      );
      for (const b of end.last) {
        assert.ok(
          b.right <= end.frame.right && b.right <= end.window.width,
          `${title}: the last column reached`,
        );
      }
    }

    await goTo(page, 'atribuicoes', 'Atribuições (distribuição de serviço)');
    await page.click('input[aria-label="Turma"]');
    const option = await page.waitForSelector('[role="option"]', { timeout: 60000 });
    await option.click();
    await waitForText(page, 'Monodocência');
    const bar = await page.evaluate(() => {
      const button = [...document.querySelectorAll('button')].find(
        (b) => b.innerText.trim() === 'Atribuir',
      );
      const filter = document.querySelector('input[aria-label="Professor da turma"]');
      const badges = [
        ...document.querySelectorAll('.calvara-scroll-frame tbody .calvara-code-badge'),
      ];
      return {
        button: button.getBoundingClientRect().top,
        filter: filter.getBoundingClientRect().top,
        cut: badges.filter((b) => b.scrollWidth > b.clientWidth + 0.5).map((b) => b.innerText),
        badges: badges.length,
      };
    });
    assert.ok(Math.abs(bar.button - bar.filter) < 12, '"Atribuir" beside its choice');
    assert.ok(bar.badges > 0);
    assert.deepEqual(bar.cut, [], 'no subject code cut');
  } finally {
    await app.stop();
    removeTree(folder);
  }
});
