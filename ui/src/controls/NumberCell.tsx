// An input for whole numbers that commits on leaving. The cell names its field; the field's
// label, range and what an emptied or out-of-range entry means are the core's rule, and so is
// what the typed text gives (query leaveNumberCell): this only shows and edits. In a table it is
// a light input (CellInput).
import { useState, type KeyboardEvent } from 'react';
import { TextInput, type TextInputProps } from '@mantine/core';
import { fieldRule, query, type FieldKey } from '../bridge';
import { CellInput, type CellLook } from './CellInput';
import { labelledLook } from './TextCell';

export interface NumberCellProps extends CellLook {
  field: FieldKey;
  value: number | null;
  /** Stores the value; returning false (a refused edit) brings the stored value back. */
  onCommit: (value: number | null) => unknown;
  /** The field's label and description around a Mantine input; else a light labelled cell. */
  withLabel?: boolean;
  inputWrapperOrder?: TextInputProps['inputWrapperOrder'];
}

const shownText = (value: number | null) => (value === null ? '' : String(value));

function leaveOnEnter(e: KeyboardEvent<HTMLInputElement>) {
  if (e.key === 'Enter') e.currentTarget.blur();
}

export function NumberCell({
  field,
  value,
  onCommit,
  withLabel,
  inputWrapperOrder,
  ...look
}: NumberCellProps) {
  // The typed text, until the stored value changes (an edit elsewhere, undo): then that value.
  const [typed, setTyped] = useState({ of: value, text: shownText(value) });
  const text = typed.of === value ? typed.text : shownText(value);
  const setText = (t: string) => setTyped({ of: value, text: t });
  const rule = fieldRule(field);

  const leave = () => {
    const out = query('leaveNumberCell', { typed: text, stored: value, field });
    setText(out.commit && onCommit(out.value) === false ? shownText(value) : out.shown);
  };

  const placeholder = look.placeholder ?? rule.placeholder ?? undefined;
  const editing = {
    inputMode: 'numeric' as const,
    autoComplete: 'off',
    value: text,
    onChange: (e: { currentTarget: HTMLInputElement }) => setText(e.currentTarget.value),
    onBlur: leave,
    onKeyDown: leaveOnEnter,
  };
  if (withLabel) {
    return <TextInput {...labelledLook(rule, look, inputWrapperOrder)} {...editing} />;
  }
  return (
    <CellInput
      {...look}
      aria-label={look['aria-label'] ?? rule.label}
      placeholder={placeholder}
      {...editing}
    />
  );
}
