// Chromium's sandbox is switched off only for root (where it cannot start): started as an
// ordinary user, the page's renderer runs in its own user namespace under a seccomp filter.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import {
  chmodSync,
  chownSync,
  copyFileSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  readlinkSync,
  rmSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const USER = 'calvara-sandbox';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function haveUser() {
  try {
    execFileSync('id', [USER], { stdio: 'ignore' });
    return true;
  } catch {
    try {
      execFileSync('useradd', ['--system', '--create-home', USER], { stdio: 'ignore' });
      return true;
    } catch {
      return false;
    }
  }
}

// The processes of one user. Only their status is read first: reading the command line of a
// busy process of someone else can block.
function processesOf(uid) {
  const owned = new RegExp(`^Uid:\\s+${uid}\\s`, 'm');
  return readdirSync('/proc')
    .filter((entry) => /^\d+$/.test(entry))
    .map((pid) => {
      try {
        const status = readFileSync(`/proc/${pid}/status`, 'utf8');
        if (!owned.test(status)) return null;
        return {
          pid,
          status,
          // The engine's processes rewrite their command line into one string.
          cmdline: readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' ').trim(),
          userNamespace: readlinkSync(`/proc/${pid}/ns/user`),
        };
      } catch {
        return null;
      }
    })
    .filter(Boolean);
}

const isRoot = process.getuid?.() === 0;

function endAll(uid) {
  for (const { pid } of processesOf(uid)) {
    try {
      process.kill(Number(pid), 'SIGKILL');
    } catch {
      /* already gone */
    }
  }
}

test(
  'the page runs sandboxed for an ordinary user',
  { skip: !isRoot && 'needs root to start the program as another user' },
  async (t) => {
    if (!haveUser()) {
      t.skip('no ordinary user can be made here');
      return;
    }
    // The program is copied where that user may run it (a build folder may be private).
    const folder = mkdtempSync(path.join(tmpdir(), 'calvara-sandbox-'));
    chmodSync(folder, 0o755);
    const binary = path.join(folder, 'calvara');
    copyFileSync(process.env.CALVARA_BIN, binary);
    chmodSync(binary, 0o755);
    const home = path.join(folder, 'home');
    // Its own runtime folder too, so no other window of that user takes the start over.
    mkdirSync(home, { mode: 0o700 });
    const uid = execFileSync('id', ['-u', USER]).toString().trim();
    const group = execFileSync('id', ['-g', USER]).toString().trim();
    chownSync(home, Number(uid), Number(group));
    // Nothing of an earlier run of that user may be taken for this one.
    endAll(uid);
    for (let i = 0; i < 100 && processesOf(uid).length > 0; i++) await sleep(100);
    const child = spawn(
      'runuser',
      [
        '-u',
        USER,
        '--',
        'env',
        `HOME=${home}`,
        `XDG_RUNTIME_DIR=${home}`,
        'DBUS_SESSION_BUS_ADDRESS=disabled:',
        'ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0',
        'QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu',
        'xvfb-run',
        '-a',
        binary,
      ],
      { stdio: 'ignore', detached: true },
    );
    try {
      let renderer = null;
      for (let i = 0; i < 240 && !renderer; i++) {
        await sleep(250);
        renderer = processesOf(uid).find((p) => p.cmdline.includes(' --type=renderer'));
      }
      assert.ok(renderer, 'no renderer process started');
      assert.ok(!renderer.cmdline.includes('--no-sandbox'), renderer.cmdline);
      assert.match(renderer.status, /^Seccomp:\s+2$/m, 'the renderer has no seccomp filter');
      const browser = processesOf(uid).find((p) => p.cmdline === binary);
      assert.ok(browser, 'the program itself is not running');
      assert.notEqual(
        renderer.userNamespace,
        browser.userNamespace,
        'the renderer shares the user namespace of the program',
      );
    } finally {
      try {
        process.kill(-child.pid, 'SIGTERM');
      } catch {
        /* already gone */
      }
      endAll(uid);
      await sleep(500);
      rmSync(folder, { recursive: true, force: true });
    }
  },
);
