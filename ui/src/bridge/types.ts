// Every type the catalogue's calls take or answer, in one place for the generated catalogue
// (generated/catalogue.ts) to import.
export type * from './generated/document';
export type { FieldKey } from './generated/fields';
export type { PageKey } from './generated/navigation';
export type { FieldRule } from './fields';
export type * from './views';
export type * from './boardViews';
export type { WizardAnswers, WizardNumberField, WizardView } from './wizard';
