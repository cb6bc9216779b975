// A colour picker that stores its colour once the user has finished picking (on leaving the
// control), so dragging across the picker is one undo step, not one per shade.
import { useEffect, useRef, useState } from 'react';
import { ColorInput, type ColorInputProps } from '@mantine/core';

export interface ColorCellProps extends Omit<
  ColorInputProps,
  'value' | 'onChange' | 'onBlur' | 'onChangeEnd'
> {
  value: string;
  onCommit: (colour: string) => unknown;
}

export function ColorCell({ value, onCommit, ...inputProps }: ColorCellProps) {
  const [copy, setCopy] = useState(value);
  // The last complete colour picked or typed (the picker reports only valid ones).
  const picked = useRef<string | null>(null);
  useEffect(() => setCopy(value), [value]);
  return (
    <ColorInput
      format="hex"
      fixOnBlur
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
