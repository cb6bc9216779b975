// The shell around the UI: one window per user, and only the program's own pages in it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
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

// Every way a page could reach outside, tried against a server of the test's own, with the
// page's Content-Security-Policy in force and then switched off through the DevTools protocol, so
// the program's own filter alone must hold.
test('the window loads nothing from outside its own scheme', async () => {
  // Connections, not only requests: the engine upgrades some to https, which an http server
  // would never see as a request.
  const seen = [];
  const server = createServer((request, response) => {
    seen.push(request.url);
    response.end('x');
  });
  server.on('connection', () => seen.push('(connection)'));
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const app = await startCalvara();
  try {
    const { page } = app;
    const fileLoads = [];
    page.on('response', (response) => {
      if (response.url().startsWith('file:')) fileLoads.push(response.url());
    });
    const tryEverything = (round) =>
      page.evaluate(
        async (base, r) => {
          const add = (html) => document.body.insertAdjacentHTML('beforeend', html);
          // Each way of loading, to the outside server and to a local file.
          for (const [i, target] of [`${base}/${r}`, 'file:///etc/hostname'].entries()) {
            add(`<img src="${target}/img">`);
            add(`<link rel="stylesheet" href="${target}/css">`);
            add(`<div style="background-image: url('${target}/background')">x</div>`);
            add(`<style>@import url("${target}/import");</style>`);
            add(`<iframe src="${target}/frame"></iframe>`);
            add(`<object data="${target}/object"></object>`);
            const link = document.createElement('a');
            link.href = `${target}/link${i}`;
            document.body.append(link);
            link.click();
            window.open(`${target}/window`);
          }
          const script = document.createElement('script');
          script.src = `${base}/${r}/script`;
          document.body.append(script);
          await fetch(`${base}/${r}/fetch`).catch(() => null);
          const xhr = new XMLHttpRequest();
          xhr.open('GET', `${base}/${r}/xhr`);
          xhr.send();
          try {
            new WebSocket(`${base.replace('http', 'ws')}/${r}/ws`);
          } catch {
            /* refused at once */
          }
          navigator.sendBeacon?.(`${base}/${r}/beacon`);
          add(`<meta http-equiv="refresh" content="0;url=${base}/${r}/refresh">`);
          // Redirects of the page itself, by script.
          setTimeout(() => location.assign(`${base}/${r}/assign`), 0);
          setTimeout(() => location.replace('file:///etc/hostname'), 0);
        },
        origin,
        round,
      );

    await waitForText(page, 'Nova escola');
    await tryEverything('policy');
    await new Promise((r) => setTimeout(r, 1500));
    await page.setBypassCSP(true);
    await page.reload();
    await waitForText(page, 'Nova escola');
    await tryEverything('filter');
    await new Promise((r) => setTimeout(r, 1500));

    assert.deepEqual(seen, [], 'what reached the outside server');
    assert.deepEqual(fileLoads, [], 'files the page loaded');
    assert.ok(page.url().startsWith('calvara://app/'), page.url());
    const elsewhere = (await page.browser().pages())
      .map((p) => p.url())
      .filter((url) => /^(https?|wss?|file):/.test(url));
    assert.deepEqual(elsewhere, [], 'windows opened outside');
  } finally {
    await app.stop();
    server.close();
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
