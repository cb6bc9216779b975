// An input for whole numbers that commits on leaving. The cell names its field; the field's
// label, range and what an emptied or out-of-range entry means are the core's rule, and so is
// what the typed text gives (query leaveNumberCell): this only shows and edits.
import { useEffect, useState } from 'react';
import { TextInput, type TextInputProps } from '@mantine/core';
import { fieldRule, query, type FieldKey } from '../bridge';

export interface NumberCellProps extends Omit<
  TextInputProps,
  'value' | 'onChange' | 'onBlur' | 'onKeyDown' | 'label' | 'description'
> {
  field: FieldKey;
  value: number | null;
  /** Stores the value; returning false (a refused edit) brings the stored value back. */
  onCommit: (value: number | null) => unknown;
  /** The field's label and description around the input; else the label names the input. */
  withLabel?: boolean;
}

const shownText = (value: number | null) => (value === null ? '' : String(value));

export function NumberCell({ field, value, onCommit, withLabel, ...inputProps }: NumberCellProps) {
  const [text, setText] = useState(shownText(value));
  useEffect(() => setText(shownText(value)), [value]);
  const rule = fieldRule(field);

  const leave = () => {
    const out = query('leaveNumberCell', { typed: text, stored: value, field });
    setText(out.commit && onCommit(out.value) === false ? shownText(value) : out.shown);
  };

  return (
    <TextInput
      inputMode="numeric"
      autoComplete="off"
      aria-label={withLabel ? undefined : rule.label}
      label={withLabel ? rule.label : undefined}
      description={withLabel ? rule.description : undefined}
      placeholder={rule.placeholder ?? undefined}
      {...inputProps}
      value={text}
      onChange={(e) => setText(e.currentTarget.value)}
      onBlur={leave}
      onKeyDown={(e) => {
        if (e.key === 'Enter') e.currentTarget.blur();
      }}
    />
  );
}
