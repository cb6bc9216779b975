import { useRef, useState } from 'react';
import { NumberInput, type NumberInputProps } from '@mantine/core';
import { fieldRule, wizardEntry, type WizardNumberField } from '../../bridge';

// A number entry of the wizard: it shows what is typed while the focus is in it, keeps the
// value the core's rule gives for that text, and shows that value once the focus leaves. Its
// range is the core's rule of the field.
export function WizardNumber({
  field,
  value,
  onValue,
  ...rest
}: { field: WizardNumberField; value: number; onValue: (value: number) => void } & Omit<
  NumberInputProps,
  'value' | 'onChange' | 'onBlur'
>) {
  const [text, setText] = useState<string | number>(value);
  const kept = useRef(value);
  kept.current = value;
  const rule = fieldRule(`wizard.${field}`);
  return (
    <NumberInput
      min={rule.min}
      max={rule.max}
      {...rest}
      allowDecimal={false}
      value={text}
      onChange={(typed) => {
        setText(typed);
        kept.current = wizardEntry(field, String(typed), kept.current);
        onValue(kept.current);
      }}
      onBlur={() => setText(kept.current)}
    />
  );
}
