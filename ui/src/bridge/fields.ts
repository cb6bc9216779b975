// The rules of the fields the user edits, from the core's table: each field's label, kind, range,
// how an emptied entry counts, and the description, placeholder and choices shown beside it. The
// editing cells take a field's key ("shift.duration") and read the rest here; the rules never
// change while the program runs, so each form's are asked for once.
import type { FieldKey, FieldKind, OutOfRange } from './generated/fields';
import { query } from './store';
import type { Choice } from './views';

export interface FieldRule {
  key: string;
  label: string;
  kind: FieldKind;
  /** Whole numbers: the range. */
  min: number;
  max: number;
  /** An emptied entry stores null ("not set"). */
  allowEmpty: boolean;
  /** Whole numbers: an entry out of range is clamped into it, ignored, or ignored only below. */
  outOfRange: OutOfRange;
  /** A text cell of this field shows a message while the typed text would be refused. */
  checksText: boolean;
  description: string | null;
  placeholder: string | null;
  choices: Choice[];
}

/** A field, as "form.key": a record's field, a plan cell, a dialog's or the wizard's entry. */
export type { FieldKey, FieldKind };

const forms = new Map<string, Record<string, FieldRule>>();

/** The rule of a field; throws for a field the core does not know (a programming error). */
export function fieldRule(key: FieldKey): FieldRule {
  const [form, field] = key.split('.');
  let rules = forms.get(form);
  if (!rules) {
    rules = Object.fromEntries(query('fieldRules', { form }).map((r) => [r.key, r]));
    forms.set(form, rules);
  }
  const rule = rules[field];
  if (!rule) throw new Error(`Campo sem regra: ${key}.`);
  return rule;
}

/** How the pages head a field's column and name its input. */
export function fieldLabel(key: FieldKey): string {
  return fieldRule(key).label;
}
