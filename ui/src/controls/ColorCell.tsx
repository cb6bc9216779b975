// A colour picker that stores its colour once the user has finished picking (on leaving the
// control), so dragging across the picker is one undo step, not one per shade. The cell names
// its field, whose label is the core's. In a table it rests as a light input with its swatch and
// becomes Mantine's ColorInput while in use.
import { useEffect, useRef, useState } from 'react';
import { ColorInput } from '@mantine/core';
import { fieldLabel, type FieldKey } from '../bridge';
import { CellInput, type CellLook } from './CellInput';
import { mantineLook } from './TextCell';

export interface ColorCellProps extends CellLook {
  field: FieldKey;
  value: string;
  onCommit: (colour: string) => unknown;
  /** The field's label above the input; else the label names the input. */
  withLabel?: boolean;
}

export function ColorCell({ field, value, onCommit, withLabel, ...look }: ColorCellProps) {
  const [copy, setCopy] = useState(value);
  const [inUse, setInUse] = useState(false);
  // The last complete colour picked or typed (the picker reports only valid ones).
  const picked = useRef<string | null>(null);
  useEffect(() => setCopy(value), [value]);
  const label = fieldLabel(field);
  if (!withLabel && !inUse) {
    return (
      <CellInput
        {...look}
        aria-label={look['aria-label'] ?? label}
        readOnly
        value={value}
        swatch={value}
        onMouseDown={(e) => {
          e.preventDefault();
          setInUse(true);
        }}
        onFocus={() => setInUse(true)}
      />
    );
  }
  return (
    <ColorInput
      format="hex"
      fixOnBlur
      withEyeDropper={withLabel === true}
      aria-label={withLabel ? undefined : (look['aria-label'] ?? label)}
      label={withLabel ? label : undefined}
      {...mantineLook(look)}
      autoFocus={!withLabel}
      value={copy}
      onChange={setCopy}
      onChangeEnd={(c) => (picked.current = c)}
      onBlur={() => {
        setInUse(false);
        const colour = picked.current;
        picked.current = null;
        if (colour !== null && colour !== value) onCommit(colour);
        else setCopy(value);
      }}
    />
  );
}
