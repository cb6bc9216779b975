// A one-line text input that edits a working copy and commits it on leaving: only a valid copy
// that differs from the stored value reaches the store (one undo step); an invalid copy is
// dropped and the stored value shown again. The copy follows the stored value (undo, redo). The
// cell names its field; its label and what it refuses are the core's rule.
import { useEffect, useMemo, useState, type KeyboardEvent } from 'react';
import {
  Autocomplete,
  TextInput,
  type AutocompleteProps,
  type TextInputProps,
} from '@mantine/core';
import { fieldRule, query, type FieldKey } from '../bridge';

export interface TextCellProps extends Omit<
  TextInputProps,
  'value' | 'onChange' | 'onBlur' | 'onKeyDown' | 'error' | 'label' | 'description'
> {
  field: FieldKey;
  value: string;
  onCommit: (text: string) => unknown;
  /** The field's label and description around the input; else the label names the input. */
  withLabel?: boolean;
  /** Offered while typing; picking one commits it at once. */
  suggestions?: string[];
}

function leaveOnEnter(e: KeyboardEvent<HTMLInputElement>) {
  if (e.key === 'Enter') e.currentTarget.blur();
}

export function TextCell({
  field,
  value,
  onCommit,
  withLabel,
  suggestions,
  ...inputProps
}: TextCellProps) {
  const [copy, setCopy] = useState(value);
  useEffect(() => setCopy(value), [value]);
  const rule = fieldRule(field);
  const checked = rule.checksText;
  const message = useMemo(
    () => (checked ? query('textCellMessage', { field, text: copy }) : null),
    [checked, field, copy],
  );

  const leave = () => {
    if (message) setCopy(value);
    else if (copy !== value) {
      onCommit(copy);
      setCopy(value); // replaced by the stored form when the store changes
    }
  };

  const labelling = {
    'aria-label': withLabel ? undefined : rule.label,
    label: withLabel ? rule.label : undefined,
    description: withLabel ? rule.description : undefined,
    placeholder: rule.placeholder ?? undefined,
  };
  if (suggestions) {
    return (
      <Autocomplete
        {...labelling}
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
      {...labelling}
      {...inputProps}
      value={copy}
      onChange={(e) => setCopy(e.currentTarget.value)}
      onBlur={leave}
      onKeyDown={leaveOnEnter}
      error={message}
    />
  );
}
