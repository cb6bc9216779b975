// Starts the real calvara window under Xvfb with an empty home folder and connects to its page
// over the DevTools protocol (puppeteer-core from the UI's packages).
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';

const require = createRequire(new URL('../../ui/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/**
 * The smallest school a file may hold (one shift, one subject, one class, one lesson), the one
 * the UI's tests use too. Each call gives a fresh copy for a test to change.
 */
/** True while a process of the group led by `pid` is still running. */
function groupAlive(pid) {
  try {
    process.kill(-pid, 0);
    return true;
  } catch {
    return false;
  }
}

/**
 * Removes a test's folder; retries for a moment, since the web engine's helper processes may
 * still be ending and writing there after the window has gone.
 */
export function removeTree(folder) {
  rmSync(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}

export function tinySchool() {
  return JSON.parse(readFileSync(new URL('../fixtures/tiny-school.json', import.meta.url), 'utf8'));
}

/** A teacher with no limits of her own, for the tests' schools that need one (a fresh copy). */
export function tinyTeacher() {
  return JSON.parse(
    readFileSync(new URL('../fixtures/tiny-teacher.json', import.meta.url), 'utf8'),
  );
}

// The pid of the process running `binary` below `root` (xvfb-run starts it through a shell).
function childOf(root, binary) {
  const queue = [root];
  while (queue.length) {
    const pid = queue.shift();
    try {
      if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0] === binary) return pid;
    } catch {
      continue;
    }
    for (const entry of readdirSync('/proc')) {
      if (!/^\d+$/.test(entry)) continue;
      try {
        const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
        if (Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid)
          queue.push(Number(entry));
      } catch {
        /* gone */
      }
    }
  }
  throw new Error(`${binary} is not running`);
}

// The lines a scripted dialog wrote to its FILE.asked; none before it was asked.
function askedLines(file) {
  try {
    return readFileSync(file, 'utf8').split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

/**
 * Starts calvara. `dialogAnswers` (optional) are the paths the open/save dialogs will return, in
 * order ("" = cancelled), supplied through the program's test-only dialog setting. `solver`
 * (optional) is a stand-in engine started in place of calvara-solver (test-only setting).
 * `confirmAnswers` (optional) answer the page's window.confirm questions in order, true for
 * "Sim" (test-only setting; no answer left is "Não"); the page's `dialog` events still tell
 * which question was asked. `args` (optional) follow the program's name on its command line.
 * `home` (optional) is a home folder kept from an earlier start, which the caller removes; the
 * program then starts where that one ended. `ownGroup` starts the program in a process group of
 * its own, apart from the X server's, as a desktop session starts its programs. `printAnswers`
 * (optional) answer the print dialog in order: null for "Cancelar", or {printer, copies, from,
 * to} (test-only setting). `environment` (optional) is added to the program's environment.
 */
export async function startCalvara({
  dialogAnswers,
  solver,
  confirmAnswers,
  args = [],
  home: keptHome,
  ownGroup = false,
  printAnswers,
  environment = {},
} = {}) {
  const binary = process.env.CALVARA_BIN;
  if (!binary) throw new Error('CALVARA_BIN is not set');
  const home = keptHome ?? mkdtempSync(path.join(tmpdir(), 'calvara-e2e-'));
  const port = await freePort();
  const env = {
    ...process.env,
    HOME: home,
    XDG_RUNTIME_DIR: home,
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_DATA_HOME: path.join(home, '.local/share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
    QTWEBENGINE_CHROMIUM_FLAGS: '--disable-gpu',
    // Qt WebEngine 6.4 itself deletes an object with a size other than the one it was made
    // with (seen on a page reload); that is Qt's, not ours.
    ASAN_OPTIONS: 'detect_leaks=0:new_delete_type_mismatch=0',
    // Without a session bus, libdbus forks a launcher; a fork in a sanitized multi-threaded
    // process can deadlock in the sanitizer's allocator.
    DBUS_SESSION_BUS_ADDRESS: 'disabled:',
    ...environment,
  };
  if (dialogAnswers) {
    const file = path.join(home, 'dialog-answers.txt');
    writeFileSync(file, dialogAnswers.map((a) => `${a}\n`).join(''));
    env.CALVARA_TEST_DIALOG_ANSWERS = file;
  }
  if (confirmAnswers) {
    const file = path.join(home, 'confirm-answers.txt');
    writeFileSync(file, confirmAnswers.map((a) => `${a ? 'sim' : 'não'}\n`).join(''));
    env.CALVARA_TEST_CONFIRM_ANSWERS = file;
  }
  if (printAnswers) {
    const file = path.join(home, 'print-answers.txt');
    writeFileSync(file, printAnswers.map((a) => `${a ? JSON.stringify(a) : ''}\n`).join(''));
    env.CALVARA_TEST_PRINT_ANSWERS = file;
  }
  if (solver) env.CALVARA_TEST_SOLVER = solver;
  const command = [...(ownGroup ? ['setsid'] : []), binary, ...args];
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1400x900x24', ...command], {
    env,
    detached: true,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (d) => (stderr += d));
  const exited = new Promise((resolve) => child.once('exit', resolve));

  let browser = null;
  for (let i = 0; i < 480 && !browser; i++) {
    if (child.exitCode !== null) throw new Error(`calvara ended early:\n${stderr}`);
    try {
      browser = await puppeteer.connect({
        browserURL: `http://127.0.0.1:${port}`,
        defaultViewport: null,
        protocolTimeout: 120000,
      });
    } catch {
      await sleep(250);
    }
  }
  if (!browser) throw new Error(`no DevTools endpoint:\n${stderr}`);

  let page = null;
  for (let i = 0; i < 480 && !page; i++) {
    page = (await browser.pages()).find((p) => p.url().startsWith('calvara://app/')) ?? null;
    if (!page) await sleep(250);
  }
  if (!page) throw new Error('the window did not load calvara://app/');
  // A wait given no time of its own: a loaded 2-core machine can take this long for a step.
  page.setDefaultTimeout(60000);
  // Into the test's output, which ctest shows when it fails.
  page.on('pageerror', (e) => process.stderr.write(`[page error] ${e.message}\n`));
  page.on('console', (m) => {
    if (m.type() === 'error') process.stderr.write(`[console error] ${m.text()}\n`);
  });

  return {
    page,
    home,
    env,
    /** The X display and its authority as the running program has them. */
    displayEnv() {
      const vars = readFileSync(`/proc/${childOf(child.pid, binary)}/environ`, 'utf8').split('\0');
      const get = (name) => vars.find((v) => v.startsWith(`${name}=`))?.slice(name.length + 1);
      return { DISPLAY: get('DISPLAY'), XAUTHORITY: get('XAUTHORITY') };
    },
    /** The process id of the program itself (not of xvfb-run's shell). */
    programPid: () => childOf(child.pid, binary),
    stderr: () => stderr,
    /** The questions the shell itself asked under confirmAnswers (not the page's), in order. */
    confirmsAsked: () => askedLines(path.join(home, 'confirm-answers.txt.asked')),
    /** What the print dialog showed under printAnswers, one line each. */
    printsAsked: () => askedLines(path.join(home, 'print-answers.txt.asked')),
    /** The questions the scripted dialogs were asked, each [title, filter, proposed name]. */
    dialogsAsked() {
      const file = path.join(home, 'dialog-answers.txt.asked');
      let text = '';
      try {
        text = readFileSync(file, 'utf8');
      } catch {
        /* none asked yet */
      }
      return text
        .split('\n')
        .filter(Boolean)
        .map((line) => line.split('\t'));
    },
    /** Starts the program a second time on the same display and home; resolves with its exit code. */
    startAgain(again = []) {
      const second = spawn(binary, again, {
        env: { ...env, ...this.displayEnv() },
        stdio: 'ignore',
      });
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
          second.kill('SIGKILL');
          reject(new Error('the second start did not end'));
        }, 60000);
        second.once('exit', (code) => {
          clearTimeout(timer);
          resolve(code);
        });
      });
    },
    /** Resolves when the program has ended. */
    exited,
    async stop() {
      browser.disconnect();
      try {
        process.kill(-child.pid, 'SIGTERM');
      } catch {
        /* already gone */
      }
      await new Promise((r) => (child.exitCode !== null ? r() : child.once('exit', r)));
      // xvfb-run may end before the program it started, which still writes in its home.
      for (let waited = 0; waited < 10000 && groupAlive(child.pid); waited += 50) {
        await new Promise((r) => setTimeout(r, 50));
      }
      if (!keptHome) removeTree(home);
    },
  };
}

/** Waits until an element whose text includes `text` is on the page. */
export async function waitForText(page, text, timeout = 60000) {
  await page.waitForFunction((t) => document.body.innerText.includes(t), { timeout }, text);
}

/**
 * Opens the page `key` from the navigation bar and waits for its title; when it does not come,
 * says what the window shows instead.
 */
export async function goToPage(page, key, title, timeout = 60000) {
  await page.click(`[data-testid="nav-${key}"]`);
  try {
    await page.waitForFunction(
      (t) => [...document.querySelectorAll('h2')].some((h) => h.innerText === t),
      { timeout },
      title,
    );
  } catch (error) {
    const shown = await page.evaluate(() => document.body.innerText.slice(0, 600)).catch(() => '');
    throw new Error(`page "${title}" did not open; the window shows:\n${shown}`, { cause: error });
  }
}

/** Clicks the button whose visible label is exactly `label`. */
export async function clickButton(page, label) {
  const handle = await page.waitForFunction(
    (l) =>
      [...document.querySelectorAll('button')].find((b) => b.innerText.trim() === l && !b.disabled),
    { timeout: 60000 },
    label,
  );
  await handle.asElement().click();
}

/** Waits until the page's text no longer includes `text`. */
export async function waitForNoText(page, text, timeout = 60000) {
  await page.waitForFunction((t) => !document.body.innerText.includes(t), { timeout }, text);
}

/** Whether the button whose visible label is exactly `label` is disabled (null when absent). */
export function buttonDisabled(page, label) {
  return page.evaluate((l) => {
    const b = [...document.querySelectorAll('button')].find((e) => e.innerText.trim() === l);
    return b ? b.disabled : null;
  }, label);
}

/** Replaces the text of the input labelled `label` (a Mantine label, required mark or not). */
export async function fillByLabel(page, label, text) {
  const id = await page.waitForFunction(
    (l) => {
      const found = [...document.querySelectorAll('label')].find(
        (e) => e.textContent.replace(/\s*\*$/, '').trim() === l && e.htmlFor,
      );
      return found ? found.htmlFor : null;
    },
    { timeout: 60000 },
    label,
  );
  await fill(page, `[id="${await id.jsonValue()}"]`, text);
}

/** Replaces the text of the input matched by `selector`. */
export async function fill(page, selector, text) {
  const input = await page.waitForSelector(selector, { timeout: 60000 });
  await input.click({ clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text) await input.type(text);
}

/** Resolves with the next question the page asks with window.confirm. */
export function nextQuestion(page) {
  return new Promise((resolve) => page.once('dialog', (dialog) => resolve(dialog.message())));
}

/**
 * The URL of the page's own bridge module: importing it in the page gives the very instance the
 * UI uses, so a test can change the store as a page of the program would.
 */
export function bridgeUrl(page) {
  return page.evaluate(() => new URL('/assets/bridge.js', location.href).href);
}

/**
 * Makes a new school through the wizard: `name`, and `counts` as {aria label of a count input:
 * number}, e.g. {'1.ª classe': 2, '10.ª classe A': 1}. Ends in the main window.
 */
export async function createSchool(page, name, counts = {}) {
  await clickButton(page, 'Nova escola');
  await fillByLabel(page, 'Nome da escola', name);
  for (let i = 0; i < 3; i++) await clickButton(page, 'Seguinte');
  for (const [label, count] of Object.entries(counts)) {
    await fill(page, `input[aria-label="${label}"]`, String(count));
  }
  const create = await page.waitForFunction(
    () =>
      [...document.querySelectorAll('button')].find((b) =>
        b.innerText.trim().startsWith('Criar escola'),
      ),
    { timeout: 60000 },
  );
  const label = await create.evaluate((b) => b.innerText.trim());
  await create.asElement().click();
  await page.waitForSelector('[data-testid="file-state"]', { timeout: 60000 });
  return label;
}

/**
 * Resizes the window as a window manager would (xdotool on the program's display) and resolves
 * with the page's size once the window has settled.
 */
export async function resizeWindow(app, width, height) {
  const { page } = app;
  const before = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
  execFileSync(
    'xdotool',
    ['search', '--name', 'Calvara', 'windowsize', '%@', String(width), String(height)],
    {
      env: { ...process.env, ...app.displayEnv() },
    },
  );
  // The window may answer with a size of its own (its minimum): wait until it stops changing.
  const size = () => page.evaluate(() => [window.innerWidth, window.innerHeight]);
  const started = Date.now();
  let last = before;
  for (let stable = 0; Date.now() - started < 10000;) {
    await sleep(100);
    const now = await size();
    stable = now[0] === last[0] && now[1] === last[1] ? stable + 1 : 0;
    last = now;
    const moved = now[0] !== before[0] || now[1] !== before[1];
    if (stable >= 5 && (moved || Date.now() - started > 1500)) break;
  }
  return { width: last[0], height: last[1] };
}

/** The text of the element with this data-testid, or null when it is not on the page. */
export function testIdText(page, id) {
  return page.evaluate(
    (i) => document.querySelector(`[data-testid="${i}"]`)?.innerText.trim() ?? null,
    id,
  );
}

/**
 * Closes the newest notification once it has come to rest wholly inside the window: its slide-in
 * overshoots and swings back, so a click at a box measured mid-way can miss the close button.
 */
export async function closeNotification(page) {
  const button = await page.waitForFunction(
    () => {
      const root = [...document.querySelectorAll('.mantine-Notification-root')].at(-1);
      const b = root?.querySelector('.mantine-CloseButton-root');
      if (!b) return null;
      const r = root.getBoundingClientRect();
      const box = `${r.left} ${r.top} ${r.right} ${r.bottom}`;
      const still = window.calvaraLastNoticeBox === box;
      window.calvaraLastNoticeBox = box;
      return still && r.left >= 0 && r.right <= window.innerWidth ? b : null;
    },
    { timeout: 60000, polling: 'raf' },
  );
  const count = await page.$$eval('.mantine-Notification-root', (roots) => roots.length);
  await button.asElement().click();
  // Gone, so that it takes no click meant for what lay under it.
  await page.waitForFunction(
    (n) => document.querySelectorAll('.mantine-Notification-root').length < n,
    { timeout: 30000 },
    count,
  );
}

/**
 * Waits until the engine's built-in PDF viewer inside the page (a guest of its own, reached as a
 * DevTools target) has loaded a document, and resolves with its page count.
 */
export async function waitForPdfViewer(page, timeout = 60000) {
  const started = Date.now();
  while (Date.now() - started < timeout) {
    for (const target of page.browser().targets()) {
      if (target.type() !== 'webview' || !target.url().startsWith('chrome-extension://')) continue;
      const session = await target.createCDPSession().catch(() => null);
      if (!session) continue;
      const { result } = await session
        .send('Runtime.evaluate', {
          expression: `(() => { const v = document.querySelector('pdf-viewer');
            return v && v.loadState_ === 'success' ? v.docLength_ : null; })()`,
          returnByValue: true,
        })
        .catch(() => ({ result: {} }));
      await session.detach().catch(() => undefined);
      if (typeof result.value === 'number') return result.value;
    }
    await sleep(100);
  }
  throw new Error('the PDF viewer did not load a document');
}

/** The selector of the cells named `label`: a table's cell is a text at rest, an input in use. */
export const cellSelector = (label) => `:is(input, [role="textbox"])[aria-label="${label}"]`;

/** What the cells named `label` hold, in page order (an empty cell at rest shows its placeholder). */
export function cellValues(page, label) {
  return page.$$eval(cellSelector(label), (cells) =>
    cells.map((c) =>
      c.tagName === 'INPUT' ? c.value : c.dataset.placeholder ? '' : c.textContent,
    ),
  );
}

/** Resolves once some cell named `label` holds `value`. */
export async function waitForCellValue(page, label, value, timeout = 60000) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await cellValues(page, label);
    if (last.includes(value)) return;
    await sleep(100);
  }
  throw new Error(`no cell "${label}" holds "${value}" (they hold ${JSON.stringify(last)})`);
}

/** Picks the option starting with `option` in the `n`-th choice labelled `label`. */
export async function chooseOption(page, label, option, n = 0) {
  await (await nthCell(page, label, n)).click();
  const handle = await page.waitForFunction(
    (o) =>
      [...document.querySelectorAll('[role="option"]')].find(
        (e) => e.offsetParent !== null && e.innerText.trim().startsWith(o),
      ),
    { timeout: 60000 },
    option,
  );
  await handle.asElement().click();
}

/** Clicks the `n`-th cell labelled `label`; resolves once its input has the focus. */
export async function enterCell(page, label, n = 0) {
  await (await nthCell(page, label, n)).click();
  await page.waitForFunction(
    (l) =>
      document.activeElement?.tagName === 'INPUT' &&
      document.activeElement.getAttribute('aria-label') === l,
    { timeout: 60000 },
    label,
  );
}

/** Types `text` over the `n`-th cell labelled `label` and leaves it with `key` (none: stays). */
export async function typeInCell(page, label, text, n = 0, key = 'Tab') {
  await enterCell(page, label, n);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
  if (key) await page.keyboard.press(key);
}

// The `n`-th cell (or input) labelled `label`, once the page shows that many.
async function nthCell(page, label, n) {
  const handle = await page.waitForFunction(
    (selector, i) => document.querySelectorAll(selector)[i],
    { timeout: 60000 },
    cellSelector(label),
    n,
  );
  return handle.asElement();
}

/** The class editor's card of the placement `key` ("lesson|day|period"). */
export const editorCard = (key) => `[data-testid="editor-card"][data-key="${key}"]`;

/** Waits until the class editor shows the card of `key`; `state` adds to it, e.g. locked. */
export async function waitForCard(page, key, state = '') {
  await page.waitForSelector(editorCard(key) + state, { timeout: 60000 });
}

/**
 * A mouse drag in the class editor as a user makes it: the grid scrolled into view, press, move
 * in small steps (past the 6 px threshold), release. Resolves once the page takes clicks again:
 * for a moment after a drop, @dnd-kit swallows every click on the page (so that the release is
 * not taken for one), and a click on a card's button made then would be lost.
 */
export async function dragInEditor(page, fromSelector, toSelector) {
  await page.$eval('[data-testid="editor-grid"]', (g) => g.scrollIntoView({ block: 'center' }));
  const centre = async (selector) => {
    const box = await (await page.waitForSelector(selector, { timeout: 60000 })).boundingBox();
    return { x: box.x + box.width / 2, y: box.y + Math.min(box.height / 2, 20) };
  };
  const from = await centre(fromSelector);
  const to = await centre(toSelector);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
  }
  await page.mouse.up();
  await page.waitForFunction(() => {
    let reached = false;
    const probe = () => (reached = true);
    document.body.addEventListener('click', probe, { capture: true });
    document.body.dispatchEvent(new MouseEvent('click', { bubbles: true }));
    document.body.removeEventListener('click', probe, { capture: true });
    return reached;
  });
}

/**
 * Presses the run panel's button `label` and waits until the engine's timetable is the stored
 * one; resolves with the summary's text. The notice of an earlier run may still be on screen, so
 * the new timetable is known by its time of making.
 */
export async function runEngine(page, label, timeout = 180000) {
  const url = await bridgeUrl(page);
  const before = await page.evaluate(
    async (u) => (await import(u)).currentDocument()?.timetable?.generatedAt ?? null,
    url,
  );
  const button = await page.waitForFunction(
    (l) =>
      [...document.querySelectorAll('button')].find((b) => b.innerText.trim() === l && !b.disabled),
    { timeout: 60000 },
    label,
  );
  // The page may be scrolled down to the board: the header's button is brought into view first;
  // the notice of an earlier run may stand over it at the top right, and is closed as a user
  // would close it.
  await button.evaluate((b) => b.scrollIntoView({ block: 'center' }));
  await page.evaluate(() =>
    document
      .querySelectorAll('.mantine-Notification-root .mantine-CloseButton-root')
      .forEach((b) => b.click()),
  );
  await page.waitForFunction(() => !document.querySelector('.mantine-Notification-root'));
  await button.asElement().click();
  await page.waitForFunction(
    async (u, old) =>
      ((await import(u)).currentDocument()?.timetable?.generatedAt ?? null) !== old &&
      !document.querySelector('[data-testid="run-running"]'),
    { timeout, polling: 250 },
    url,
    before,
  );
  return testIdText(page, 'run-summary');
}
