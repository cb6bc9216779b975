// The shell around the UI: one window per user, and only the program's own pages in it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startCalvara, waitForText } from './harness.mjs';

test('a second start hands over to the open window and opens none of its own', async () => {
  const app = await startCalvara();
  try {
    await waitForText(app.page, 'Nova escola');
    assert.equal(await app.startAgain(), 0);
    assert.equal((await app.page.browser().pages()).length, 1);
  } finally {
    await app.stop();
  }
});

test('the window refuses to leave the program for another site', async () => {
  const app = await startCalvara();
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    await page.evaluate(() => {
      window.location.href = 'https://example.org/';
    });
    await new Promise((r) => setTimeout(r, 1000));
    assert.ok(page.url().startsWith('calvara://app/'), page.url());
    assert.equal((await page.browser().pages()).length, 1);
  } finally {
    await app.stop();
  }
});

test('the start page comes with its security policy as a header, the same as its <meta>', async () => {
  const app = await startCalvara();
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    const response = await page.reload({ waitUntil: 'domcontentloaded' });
    const header = response.headers()['content-security-policy'];
    const meta = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.ok(meta.includes("default-src 'self'"), meta);
    assert.equal(header, meta);
    // The page still decodes as UTF-8 and starts.
    await waitForText(page, 'Nova escola');
    assert.equal(await page.evaluate(() => document.characterSet), 'UTF-8');
  } finally {
    await app.stop();
  }
});
