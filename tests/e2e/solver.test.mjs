// The engine runner in the real window: run_solver and stop_solver over the page's channel, with
// the scripted stand-in engine in place of calvara-solver.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { startCalvara, waitForText } from './harness.mjs';

// Runs in the page: a channel of its own to the bridge, one run_solver call, and stop_solver as
// soon as the first progress event arrives when `stopOnProgress` is set.
function runInPage(page, problem, stopOnProgress) {
  return page.evaluate(
    (problemText, stop) =>
      new Promise((resolve) => {
        new window.QWebChannel(window.qt.webChannelTransport, (channel) => {
          const bridge = channel.objects.bridge;
          const events = [];
          let stopAnswer = null;
          bridge.event.connect((name, payload) => {
            events.push([name, payload]);
            if (stop && events.length === 1) bridge.invoke(9002, 'stop_solver', '{}');
          });
          bridge.finished.connect((callId, ok, payload) => {
            if (callId === 9002) stopAnswer = { ok, payload };
            if (callId === 9001) resolve({ ok, payload, events, stopAnswer });
          });
          bridge.invoke(9001, 'run_solver', JSON.stringify({ problem: problemText }));
        });
      }),
    problem,
    stopOnProgress,
  );
}

test('run_solver forwards progress and returns the result; stop_solver stops the run', async () => {
  const solver = process.env.CALVARA_STANDIN_ENGINE;
  assert.ok(solver, 'CALVARA_STANDIN_ENGINE is not set');
  const app = await startCalvara({ solver });
  try {
    const { page } = app;
    await waitForText(page, 'Nova escola');
    // The cache folder is the web view's too: only the run files must be gone.
    const runFolder = path.join(app.home, '.cache', 'org.calvara.horarios');
    const runFiles = () =>
      readdirSync(runFolder).filter((f) => /^(problema|resultado|parar)-/.test(f));

    const run = await runInPage(
      page,
      'err  {"phase":"cpsat","solutions":1} \r\nresult {"ok":1}',
      false,
    );
    assert.deepEqual(run, {
      ok: true,
      payload: JSON.stringify('{"ok":1}'),
      events: [['solver-progress', '{"phase":"cpsat","solutions":1}']],
      stopAnswer: null,
    });
    assert.ok(existsSync(runFolder));
    assert.deepEqual(runFiles(), []);

    const stopped = await runInPage(
      page,
      'err pronto\nwaitstop 20000\nresult {"parou":true}',
      true,
    );
    assert.deepEqual(stopped, {
      ok: true,
      payload: JSON.stringify('{"parou":true}'),
      events: [['solver-progress', 'pronto']],
      stopAnswer: { ok: true, payload: 'null' },
    });
    assert.deepEqual(runFiles(), []);
  } finally {
    await app.stop();
  }
});
