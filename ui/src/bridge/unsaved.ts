// The unsaved school handed to the shell, which writes it to a recovery copy when a signal ends
// the program (a logout ends the page's renderer at the same moment, so by then it must already be
// there). An edit is handed over just after its own frame, and while edits go on once a second at
// most: writing out a large school takes milliseconds, which a hand-over at every edit would add
// to each one. A school saved or closed is forgotten at once, before anything the page asks next.
import { invoke } from './commands';
import { documentText, getState, subscribe } from './store';

const AFTER_EDIT_MS = 100;
const HAND_OVER_INTERVAL_MS = 1000;

let timer: ReturnType<typeof setTimeout> | null = null;
let lastHandOver = -Infinity;
// Also a school recovered at start, whose copy the shell keeps until it is saved or closed.
let unsaved = false;

function handOver(): void {
  timer = null;
  lastHandOver = performance.now();
  const { open, dirty, path } = getState();
  if (!open || !dirty) return;
  invoke('keep_unsaved', { path: path ?? '', content: documentText() }).catch(() => undefined);
}

function onStoreChange(): void {
  const { open, dirty } = getState();
  if (open && dirty) {
    unsaved = true;
    if (timer === null) {
      const wait = lastHandOver + HAND_OVER_INTERVAL_MS - performance.now();
      timer = setTimeout(handOver, Math.max(AFTER_EDIT_MS, wait));
    }
    return;
  }
  if (timer !== null) clearTimeout(timer);
  timer = null;
  if (!unsaved) return;
  unsaved = false;
  invoke('forget_unsaved').catch(() => undefined);
}

/** Hands every unsaved version over from now on; returns the function that stops it. */
export function keepUnsavedWithShell(): () => void {
  onStoreChange();
  const stop = subscribe(onStoreChange);
  return () => {
    stop();
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
}
