// A one-line text input that edits a working copy and commits it on leaving: only a valid copy
// that differs from the stored value reaches the store (one undo step); an invalid copy is
// dropped and the stored value shown again. The copy follows the stored value (undo, redo). The
// cell names its field; its label and what it refuses are the core's rule. In a table it is a
// light input (CellInput); one with suggestions becomes Mantine's Autocomplete while in use.
import { useMemo, useState, type KeyboardEvent } from 'react';
import { Autocomplete, TextInput, type TextInputProps } from '@mantine/core';
import { fieldRule, query, type FieldKey, type FieldRule } from '../bridge';
import { CellInput, type CellLook } from './CellInput';

export interface TextCellProps extends CellLook {
  field: FieldKey;
  value: string;
  onCommit: (text: string) => unknown;
  /** The field's label and description around a Mantine input; else a light labelled cell. */
  withLabel?: boolean;
  inputWrapperOrder?: TextInputProps['inputWrapperOrder'];
  /** Offered while typing; picking one commits it at once. */
  suggestions?: string[];
  maxLength?: number;
}

function leaveOnEnter(e: KeyboardEvent<HTMLInputElement>) {
  if (e.key === 'Enter') e.currentTarget.blur();
}

/** Mantine's props for a cell's look, for the cells drawn with Mantine's controls. */
export function mantineLook({ w, size, align, placeholder, disabled }: CellLook) {
  return {
    w,
    size,
    placeholder,
    disabled,
    styles: align ? { input: { textAlign: align } } : undefined,
  };
}

/** A labelled cell's Mantine props: its field's label and description around the input. */
export function labelledLook(
  rule: FieldRule,
  look: CellLook,
  inputWrapperOrder: TextInputProps['inputWrapperOrder'],
) {
  return {
    label: rule.label,
    description: rule.description,
    inputWrapperOrder,
    ...mantineLook({ ...look, placeholder: look.placeholder ?? rule.placeholder ?? undefined }),
  };
}

export function TextCell({
  field,
  value,
  onCommit,
  withLabel,
  inputWrapperOrder,
  suggestions,
  maxLength,
  ...look
}: TextCellProps) {
  // The working copy, until the stored value changes (an edit elsewhere, undo): then that value.
  const [working, setWorking] = useState({ of: value, text: value });
  const copy = working.of === value ? working.text : value;
  const setCopy = (text: string) => setWorking({ of: value, text });
  const [inUse, setInUse] = useState(false);
  const rule = fieldRule(field);
  const checked = rule.checksText;
  const message = useMemo(
    () => (checked ? query('textCellMessage', { field, text: copy }) : null),
    [checked, field, copy],
  );

  const leave = () => {
    setInUse(false);
    if (message) setCopy(value);
    else if (copy !== value) {
      onCommit(copy);
      setCopy(value); // replaced by the stored form when the store changes
    }
  };

  const placeholder = look.placeholder ?? rule.placeholder ?? undefined;
  if (withLabel) {
    return (
      <TextInput
        {...labelledLook(rule, look, inputWrapperOrder)}
        maxLength={maxLength}
        value={copy}
        onChange={(e) => setCopy(e.currentTarget.value)}
        onBlur={leave}
        onKeyDown={leaveOnEnter}
        error={message}
      />
    );
  }
  const label = look['aria-label'] ?? rule.label;
  if (suggestions && inUse) {
    return (
      <Autocomplete
        aria-label={label}
        {...mantineLook({ ...look, placeholder })}
        autoFocus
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
    <CellInput
      {...look}
      aria-label={label}
      placeholder={placeholder}
      maxLength={maxLength}
      value={copy}
      onChange={(e) => setCopy(e.currentTarget.value)}
      onFocus={suggestions ? () => setInUse(true) : undefined}
      onBlur={leave}
      onKeyDown={leaveOnEnter}
      error={checked ? message : undefined}
    />
  );
}
