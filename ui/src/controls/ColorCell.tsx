// A colour picker that stores its colour once the user has finished picking (on leaving the
// control), so dragging across the picker is one undo step, not one per shade. The cell names
// its field, whose label is the core's.
import { useEffect, useRef, useState } from 'react';
import { ColorInput, type ColorInputProps } from '@mantine/core';
import { fieldLabel, type FieldKey } from '../bridge';

export interface ColorCellProps extends Omit<
  ColorInputProps,
  'value' | 'onChange' | 'onBlur' | 'onChangeEnd' | 'label'
> {
  field: FieldKey;
  value: string;
  onCommit: (colour: string) => unknown;
  /** The field's label above the input; else the label names the input. */
  withLabel?: boolean;
}

export function ColorCell({ field, value, onCommit, withLabel, ...inputProps }: ColorCellProps) {
  const [copy, setCopy] = useState(value);
  // The last complete colour picked or typed (the picker reports only valid ones).
  const picked = useRef<string | null>(null);
  useEffect(() => setCopy(value), [value]);
  const label = fieldLabel(field);
  return (
    <ColorInput
      format="hex"
      fixOnBlur
      aria-label={withLabel ? undefined : label}
      label={withLabel ? label : undefined}
      {...inputProps}
      value={copy}
      onChange={setCopy}
      onChangeEnd={(c) => (picked.current = c)}
      onBlur={() => {
        const colour = picked.current;
        picked.current = null;
        if (colour !== null && colour !== value) onCommit(colour);
        else setCopy(value);
      }}
    />
  );
}
