// An input for whole numbers that commits on leaving. What the typed text means (empty, rounding,
// the range, whether anything is stored) is the core's rule; this only shows and edits.
import { useEffect, useState } from 'react';
import { TextInput, type TextInputProps } from '@mantine/core';
import { query } from '../bridge';

export interface NumberCellProps extends Omit<
  TextInputProps,
  'value' | 'onChange' | 'onBlur' | 'onKeyDown' | 'min' | 'max'
> {
  value: number | null;
  /** Stores the value; returning false (a refused edit) brings the stored value back. */
  onCommit: (value: number | null) => unknown;
  allowEmpty?: boolean;
  min?: number;
  max?: number;
  /** False: an entry outside the range is ignored instead of clamped. */
  clamp?: boolean;
}

const shownText = (value: number | null) => (value === null ? '' : String(value));

export function NumberCell({
  value,
  onCommit,
  allowEmpty = false,
  min = 0,
  max = 999,
  clamp = true,
  ...inputProps
}: NumberCellProps) {
  const [text, setText] = useState(shownText(value));
  useEffect(() => setText(shownText(value)), [value]);

  const leave = () => {
    const out = query('leaveNumberCell', {
      typed: text,
      stored: value,
      min,
      max,
      allowEmpty,
      clamp,
    });
    setText(out.commit && onCommit(out.value) === false ? shownText(value) : out.shown);
  };

  return (
    <TextInput
      inputMode="numeric"
      autoComplete="off"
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
