// The document store as the UI sees it. The store itself lives in the core (undo, redo, dirty
// rules); this module reads its state after every call and re-reads the document only when the
// store's revision moved, so each new version crosses the boundary once.
import { useSyncExternalStore } from 'react';
import { getCore } from './core';
import type { SchoolDocument } from './document';

export interface StoreState {
  revision: number;
  open: boolean;
  path: string | null;
  dirty: boolean;
  canUndo: boolean;
  canRedo: boolean;
}

export interface StoreSnapshot {
  state: StoreState;
  doc: SchoolDocument | null;
}

/** A refusal from the core: `message` is Portuguese text, ready to show. */
export class CoreError extends Error {}

type Outcome<T = undefined> = { ok: true; value?: T } | { ok: false; error: string };

let snapshot: StoreSnapshot = {
  state: { revision: -1, open: false, path: null, dirty: false, canUndo: false, canRedo: false },
  doc: null,
};
const listeners = new Set<() => void>();

function refresh(): void {
  const state = JSON.parse(getCore().storeState()) as StoreState;
  if (state.revision === snapshot.state.revision) return;
  const doc = state.open ? (JSON.parse(getCore().storeDocument()) as SchoolDocument) : null;
  snapshot = { state, doc };
  listeners.forEach((l) => l());
}

function unwrap<T>(text: string): T {
  const outcome = JSON.parse(text) as Outcome<T>;
  if (!outcome.ok) throw new CoreError(outcome.error);
  return outcome.value as T;
}

export function getSnapshot(): StoreSnapshot {
  refresh();
  return snapshot;
}

export function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The open document and the store's state; re-renders on every change. */
export function useStore(): StoreSnapshot {
  return useSyncExternalStore(subscribe, () => snapshot);
}

/** Opens a document from its file text; `path` null for a school not yet saved. */
export function openFromText(text: string, path: string | null): void {
  try {
    unwrap(getCore().storeOpenFile(text, path ?? ''));
  } finally {
    refresh();
  }
}

/**
 * Runs a named edit of the core (one undo step); throws CoreError when it is refused. Answers with
 * what the action tells the user (a notification's message), or null.
 */
export function perform<T = unknown>(action: string, args: Record<string, unknown> = {}): T | null {
  try {
    return unwrap<T | null>(getCore().storePerform(action, JSON.stringify(args))) ?? null;
  } finally {
    refresh();
  }
}

export function undo(): void {
  getCore().storeUndo();
  refresh();
}

export function redo(): void {
  getCore().storeRedo();
  refresh();
}

export function close(): void {
  getCore().storeClose();
  refresh();
}

export function markSaved(path: string): void {
  getCore().storeMarkSaved(path);
  refresh();
}

/** The document in its file form, for saving. */
export function documentText(): string {
  return getCore().storeDocument();
}

/** A named value computed by the core from its arguments and the open document. */
export function query<T>(name: string, args: Record<string, unknown> = {}): T {
  return unwrap<T>(getCore().query(name, JSON.stringify(args)));
}

/** A run of the engine started from the open document; the core keeps that document. */
export interface StartedRun {
  id: number;
  problem: string;
}

/** What the user is told at the end of a run. */
export interface RunNotice {
  title: string;
  message: string;
  color: 'red' | 'green' | 'yellow';
  /** Red notices stay until closed. */
  stays: boolean;
  /** The new timetable was stored (one undo step). */
  stored: boolean;
}

/** Takes the current document as the run's snapshot and gives the problem text for the engine. */
export function startRun(keepLocked: boolean): StartedRun {
  return unwrap<StartedRun>(getCore().storeStartRun(keepLocked));
}

/** Takes the engine's result in against the run's snapshot; stores it when it is accepted. */
export function finishRun(id: number, resultText: string): RunNotice {
  try {
    return unwrap<RunNotice>(getCore().storeFinishRun(id, resultText));
  } finally {
    refresh();
  }
}

/** The run's command failed with `message`: the core lets its snapshot go. */
export function failRun(id: number, message: string): RunNotice {
  return unwrap<RunNotice>(getCore().storeFailRun(id, message));
}
