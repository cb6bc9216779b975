// The bridge as the rest of the UI sees it: the store and its queries, the files, the wizard, the
// engine run, the shell's commands and events, and the types of everything they answer.
export { loadCore, type RunMode } from './core';
export { invoke, listen, CommandError } from './commands';
export {
  CoreError,
  close,
  currentDocument,
  docQuery,
  documentMember,
  documentText,
  getState,
  markSaved,
  openFromText,
  perform,
  query,
  redo,
  subscribe,
  undo,
  useDocQuery,
  useDocumentMember,
  useStoreState,
  type RunNotice,
  type StoreState,
} from './store';
export { runSolver, runState, stopSolver, useRunState, type RunState } from './run';
export { keepUnsavedWithShell } from './unsaved';
export * from './files';
export * from './printing';
export * from './wizard';
export * from './checks';
export * from './imports';
export { fieldLabel, fieldRule, type FieldKey, type FieldRule } from './fields';
export type * from './generated/document';
export type * from './views';
export { pageLabels, type PageKey } from './generated/navigation';
export type * from './boardViews';
export type {
  ActionAnswer,
  ActionArgs,
  ArgsParam,
  ActionName,
  CommandName,
  EventName,
  QueryAnswer,
  QueryArgs,
  QueryName,
} from './catalogue';
