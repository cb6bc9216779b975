// The engine run, held here rather than in the page that starts it: whichever page is shown in
// between, a run under way stays under way, with its progress, its elapsed time and its "Parar".
// The core keeps the document each run started from (its snapshot) and words every notice; the
// shell runs the engine (run_solver, stop_solver) and sends its progress lines.
import { useSyncExternalStore } from 'react';
import type { RunMode } from './core';
import { invoke, listen } from './commands';
import { failRun, finishRun, query, startRun, type RunNotice, type StartedRun } from './store';
import type { RunProgress } from './views';

export interface RunState {
  running: boolean;
  /** "Parar" was pressed; the engine is handing back its best timetable. */
  stopping: boolean;
  /** The run's progress lines merged key by key. */
  progress: RunProgress;
  /** Milliseconds since the run started, recomputed every ELAPSED_TICK_MS. */
  elapsedMs: number;
}

export const ELAPSED_TICK_MS = 500;

const idle: RunState = { running: false, stopping: false, progress: {}, elapsedMs: 0 };
let current: RunState = idle;
const listeners = new Set<() => void>();

function change(next: Partial<RunState>): void {
  current = { ...current, ...next };
  listeners.forEach((l) => l());
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function runState(): RunState {
  return current;
}

/** The run's state for a component; renders again on every change of it. */
export function useRunState(): RunState {
  return useSyncExternalStore(
    (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    () => current,
  );
}

/**
 * Runs the engine on the open document and takes its result in: stored with one undo step when
 * the core accepts it. Resolves with what the user is told, whatever happened; null when a run is
 * already under way (there is one at a time, and it is shown until it ends).
 */
export async function runSolver(mode: RunMode): Promise<RunNotice | null> {
  if (current.running) return null;
  let run: StartedRun;
  try {
    run = startRun(mode);
  } catch (error) {
    return failRun(0, messageOf(error)); // no run, so no snapshot to let go
  }
  const startedAt = Date.now();
  change({ running: true, stopping: false, progress: {}, elapsedMs: 0 });
  const stopListening = listen('solver-progress', (line) => {
    if (current.running)
      change({ progress: query('mergeProgress', { progress: current.progress, line }) });
  });
  const timer = setInterval(() => change({ elapsedMs: Date.now() - startedAt }), ELAPSED_TICK_MS);
  try {
    return finishRun(run.id, await invoke('run_solver', { problem: run.problem }));
  } catch (error) {
    return failRun(run.id, messageOf(error));
  } finally {
    clearInterval(timer);
    stopListening();
    change(idle);
  }
}

/**
 * "Parar": asks the engine to stop; the run then ends with the best timetable found. Rejects with
 * the shell's message when the request failed.
 */
export async function stopSolver(): Promise<void> {
  if (!current.running || current.stopping) return;
  change({ stopping: true });
  await invoke('stop_solver');
}
