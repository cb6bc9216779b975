// The new-school wizard's answers and what the wizard shows for them, both from the core.
import { openFromText, query } from './store';

export interface WizardShiftRow {
  name: string;
  start: string;
  periods: number;
}
export interface WizardGradeRow {
  shiftRow: number;
  counts: [number, number, number];
}
export type SchoolTemplateKey = 'MZ' | 'blank';

export interface WizardAnswers {
  name: string;
  locality: string;
  year: number;
  template: SchoolTemplateKey;
  genderSeparation: boolean;
  genderSeparationFromGrade: number;
  days: boolean[];
  shifts: WizardShiftRow[];
  grades: WizardGradeRow[];
}

export interface WizardGradeLoad {
  grade: number;
  need: number;
  capacity: number;
  over: boolean;
  text: string;
}

export interface WizardView {
  nameError: string | null;
  dayNames: string[];
  gradeLabels: string[];
  countLabels: string[][];
  classesNote: string;
  startInvalid: boolean[];
  shiftPreviews: string[];
  daysAndShiftsReady: boolean;
  gradeLoads: WizardGradeLoad[];
  createLabel: string;
}

/** The numeric entries of the wizard, each with its own rule for empty and out-of-range text. */
export type WizardNumberField = 'year' | 'periods' | 'count';

export function wizardDefaults(year: number): WizardAnswers {
  return query('wizardDefaults', { year });
}

export function wizardView(answers: WizardAnswers): WizardView {
  return query('wizardView', { answers });
}

/** The value a typed entry gives, `previous` being the value before it. */
export function wizardEntry(field: WizardNumberField, text: string, previous: number): number {
  return query('wizardEntry', { field, text, previous });
}

/** Opens the school the answers make, with no path (so it starts with unsaved changes). */
export function openNewSchool(answers: WizardAnswers): void {
  openFromText(query('wizardSchool', { answers }), null);
}
