// A one-line text input that edits a working copy and commits it on leaving: only a valid copy
// that differs from the stored value reaches the store (one undo step); an invalid copy is
// dropped and the stored value shown again. The copy follows the stored value (undo, redo).
import { useEffect, useMemo, useState, type KeyboardEvent } from 'react';
import {
  Autocomplete,
  TextInput,
  type AutocompleteProps,
  type TextInputProps,
} from '@mantine/core';
import { query } from '../bridge';

export type TextRule = 'required' | 'time';

export interface TextCellProps extends Omit<
  TextInputProps,
  'value' | 'onChange' | 'onBlur' | 'onKeyDown' | 'error'
> {
  value: string;
  onCommit: (text: string) => unknown;
  rule?: TextRule;
  /** Offered while typing; picking one commits it at once. */
  suggestions?: string[];
}

function leaveOnEnter(e: KeyboardEvent<HTMLInputElement>) {
  if (e.key === 'Enter') e.currentTarget.blur();
}

export function TextCell({ value, onCommit, rule, suggestions, ...inputProps }: TextCellProps) {
  const [copy, setCopy] = useState(value);
  useEffect(() => setCopy(value), [value]);

  const message = useMemo(
    () => (rule ? query('textCellMessage', { rule, text: copy }) : null),
    [rule, copy],
  );

  const leave = () => {
    if (message) setCopy(value);
    else if (copy !== value) {
      onCommit(copy);
      setCopy(value); // replaced by the stored form when the store changes
    }
  };

  if (suggestions) {
    return (
      <Autocomplete
        {...(inputProps as Omit<AutocompleteProps, 'value' | 'onChange' | 'data'>)}
        value={copy}
        data={suggestions}
        onChange={setCopy}
        onOptionSubmit={(picked) => {
          setCopy(picked);
          if (picked !== value) onCommit(picked);
        }}
        onBlur={leave}
        onKeyDown={leaveOnEnter}
        error={message}
      />
    );
  }
  return (
    <TextInput
      {...inputProps}
      value={copy}
      onChange={(e) => setCopy(e.currentTarget.value)}
      onBlur={leave}
      onKeyDown={leaveOnEnter}
      error={message}
    />
  );
}
