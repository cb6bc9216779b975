export { loadCore, getCore, type CoreModule } from './core';
export { invoke, listen, CommandError } from './commands';
export * from './store';
export * from './files';
export type * from './document';
export * from './wizard';
export * from './checks';
