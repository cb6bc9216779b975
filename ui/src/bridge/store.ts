// The document store as the UI sees it. The store itself lives in the core (undo, redo, dirty
// rules); this module reads its state after every call. What is read of a version (a member of
// the document, a query's answer) is read once per revision and shares the parts that did not
// change with the previous answer, so memoized rows skip their render.
import { useSyncExternalStore } from 'react';
import type {
  ActionAnswer,
  ActionArgs,
  ActionName,
  ArgsParam,
  QueryAnswer,
  QueryArgs,
  QueryName,
} from './catalogue';
import { getCore, type RunMode } from './core';
import type { SchoolDocument } from './generated/document';
import { shareEqual } from './share';

export interface StoreState {
  revision: number;
  open: boolean;
  path: string | null;
  dirty: boolean;
  canUndo: boolean;
  canRedo: boolean;
}

/** A refusal from the core: `message` is Portuguese text, ready to show. */
export class CoreError extends Error {}

type Outcome<T = undefined> = { ok: true; value?: T } | { ok: false; error: string };

let state: StoreState = {
  revision: -1,
  open: false,
  path: null,
  dirty: false,
  canUndo: false,
  canRedo: false,
};
const listeners = new Set<() => void>();

function refresh(): void {
  const next = JSON.parse(getCore().storeState()) as StoreState;
  if (next.revision === state.revision) return;
  state = next;
  listeners.forEach((l) => l());
}

function unwrap<T>(text: string): T {
  const outcome = JSON.parse(text) as Outcome<T>;
  if (!outcome.ok) throw new CoreError(outcome.error);
  return outcome.value as T;
}

// The last answer of each reading (a document member or a query with its arguments), with the
// revision it belongs to. Bounded, since query arguments vary (a filter, a teacher).
const MAX_READINGS = 64;
const readings = new Map<string, { revision: number; value: unknown }>();

function readOnce<T>(key: string, read: () => T): T {
  const last = readings.get(key);
  if (last && last.revision === state.revision) return last.value as T;
  const value = shareEqual(last?.value as T | undefined, read());
  readings.delete(key);
  readings.set(key, { revision: state.revision, value });
  if (readings.size > MAX_READINGS) readings.delete(readings.keys().next().value as string);
  return value;
}

export function getState(): StoreState {
  refresh();
  return state;
}

export function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The store's state; re-renders on every change. */
export function useStoreState(): StoreState {
  return useSyncExternalStore(subscribe, () => state);
}

/** One member of the open document (null without one), read once per revision. */
export function documentMember<K extends keyof SchoolDocument>(key: K): SchoolDocument[K] | null {
  if (!state.open) return null;
  return readOnce(
    `doc:${key}`,
    () => JSON.parse(getCore().storeDocumentMember(key)) as SchoolDocument[K],
  );
}

/** A member of the open document, for a component; re-renders only when that member changed. */
export function useDocumentMember<K extends keyof SchoolDocument>(
  key: K,
): SchoolDocument[K] | null {
  return useSyncExternalStore(subscribe, () => documentMember(key));
}

/** The whole open document (null without one). Pages read the members they show instead. */
export function currentDocument(): SchoolDocument | null {
  refresh();
  if (!state.open) return null;
  return readOnce('doc', () => JSON.parse(getCore().storeDocument()) as SchoolDocument);
}

/**
 * Opens a document from its file text; `path` null for a school not yet saved. A `recovered` one
 * (from the copy a signal left) opens with unsaved changes.
 */
export function openFromText(text: string, path: string | null, recovered = false): void {
  try {
    const core = getCore();
    unwrap(
      recovered ? core.storeOpenRecovered(text, path ?? '') : core.storeOpenFile(text, path ?? ''),
    );
  } finally {
    refresh();
  }
}

/**
 * Runs a named edit of the core (one undo step); throws CoreError when it is refused. Answers with
 * what the action tells the user (a notification's message), or null.
 */
export function perform<N extends ActionName>(
  action: N,
  ...[args]: ArgsParam<ActionArgs<N>>
): ActionAnswer<N> | null {
  try {
    return (
      unwrap<ActionAnswer<N> | null>(getCore().storePerform(action, JSON.stringify(args ?? {}))) ??
      null
    );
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
  return getCore().storeFileText();
}

/** A named value computed by the core from its arguments and the open document. */
export function query<N extends QueryName>(
  name: N,
  ...[args]: ArgsParam<QueryArgs<N>>
): QueryAnswer<N> {
  return unwrap<QueryAnswer<N>>(getCore().query(name, JSON.stringify(args ?? {})));
}

/** A query over the open document, asked once per revision and arguments. */
export function docQuery<N extends QueryName>(
  name: N,
  ...[args]: ArgsParam<QueryArgs<N>>
): QueryAnswer<N> {
  return answerOf<QueryAnswer<N>>(name, JSON.stringify(args ?? {}));
}

function answerOf<T>(name: string, argsText: string): T {
  return readOnce(`query:${name}:${argsText}`, () => unwrap<T>(getCore().query(name, argsText)));
}

/**
 * A query over the open document for a component, `fallback` while none is open. However many
 * components ask, it is asked once per revision and arguments; the component renders again only
 * when the answer changed, or with `select` only when that part of it changed (`select` picks a
 * part of the answer or a plain value; it must not build a new object).
 */
export function useDocQuery<N extends QueryName, F>(
  name: N,
  args: QueryArgs<N>,
  fallback: F,
): QueryAnswer<N> | F;
export function useDocQuery<N extends QueryName, S>(
  name: N,
  args: QueryArgs<N>,
  fallback: S,
  select: (answer: QueryAnswer<N>) => S,
): S;
export function useDocQuery<N extends QueryName, S>(
  name: N,
  args: QueryArgs<N>,
  fallback: S,
  select?: (answer: QueryAnswer<N>) => S,
): S {
  const text = JSON.stringify(args);
  const value = useSyncExternalStore(subscribe, () => {
    if (!state.open) return undefined;
    const answer = answerOf<QueryAnswer<N>>(name, text);
    return select ? select(answer) : (answer as unknown as S);
  });
  return value === undefined ? fallback : value;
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
export function startRun(mode: RunMode): StartedRun {
  return unwrap<StartedRun>(getCore().storeStartRun(mode));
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
