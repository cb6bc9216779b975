export { loadCore, getCore, type CoreModule } from './core';
export { invoke, listen, CommandError } from './commands';
