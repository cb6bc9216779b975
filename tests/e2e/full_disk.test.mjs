// A full disk under the backup copies, in the real window: the save says why the copy cannot be
// made and asks in a native question whether to save without it; "Não" keeps the file as it was,
// "Sim" saves it, and no partial copy is left. The small disk is a tmpfs mounted over the backup
// folder, which needs root; elsewhere the test is skipped.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { closeNotification, startCalvara, waitForText, removeTree } from './harness.mjs';

function mountSmallDisk(folder) {
  mkdirSync(folder, { recursive: true });
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=64k', 'tmpfs', folder], { stdio: 'pipe' });
    return true;
  } catch {
    return false;
  }
}

function fill(folder) {
  try {
    execFileSync('dd', ['if=/dev/zero', `of=${path.join(folder, 'enchimento')}`, 'bs=4k'], {
      stdio: 'pipe',
    });
  } catch {
    /* dd ends with "No space left on device": the disk is full */
  }
}

test('a save with no room for the backup copy asks, and saves without it only when told', async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'calvara-cheio-'));
  const file = path.join(folder, 'escola.horario');
  execFileSync(process.env.CALVARA_CLI, [
    'new',
    '--template',
    'MZ',
    '--name',
    'Escola de Chamanculo',
    '-o',
    file,
  ]);
  const original = readFileSync(file, 'utf8');
  // The copy needs more room than the small disk has once it is full.
  const app = await startCalvara({ args: [file], confirmAnswers: [false, true] });
  const backups = path.join(app.home, '.local/share/org.calvara.horarios/copias-de-seguranca');
  let mounted = false;
  try {
    mounted = mountSmallDisk(backups);
    if (!mounted) {
      t.skip('no small file system can be mounted here (needs root)');
      return;
    }
    fill(backups);
    const { page } = app;
    await page.waitForSelector('[data-testid="school-heading"]', { timeout: 60000 });
    await page.click('[data-testid="nav-calendario"]');
    const save = async () => {
      await page.keyboard.down('Control');
      await page.keyboard.press('s');
      await page.keyboard.up('Control');
    };

    // "Não": the save fails with the reason, the file is as it was.
    await page.evaluate(() =>
      [...document.querySelectorAll('button')]
        .find((b) => b.innerText.trim() === 'Acrescentar turno')
        .click(),
    );
    await waitForText(page, 'alterações por gravar');
    await save();
    await waitForText(page, 'Não foi possível gravar');
    await waitForText(page, 'Não foi possível criar a cópia de segurança: O disco está cheio.');
    assert.equal(readFileSync(file, 'utf8'), original);
    await closeNotification(page);

    // "Sim": saved without a copy.
    await save();
    await page.waitForFunction(
      () => !document.querySelector('[data-testid="file-state"]')?.innerText.includes('alterações'),
      { timeout: 60000 },
    );
    assert.notEqual(readFileSync(file, 'utf8'), original);
    assert.deepEqual(readdirSync(backups), ['enchimento']);
  } finally {
    // Before the home folder goes, which holds the mount.
    if (mounted) execFileSync('umount', ['-l', backups]);
    await app.stop();
    removeTree(folder);
  }
});
