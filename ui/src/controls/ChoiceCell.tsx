// A choice inside a table row. A Mantine Select is a combobox, a popover and an input: in a table
// of hundreds of rows they cost most of every render. So until it is used the cell is a plain
// read-only input (CellInput) showing the chosen label; focusing it (Tab, or a click, which also opens it)
// puts the real Select in its place, and leaving it brings the plain input back. The cell names
// its field: its label, placeholder and (for a field with fixed choices) the choices are the
// core's rule.
import { useState } from 'react';
import { Select, type ComboboxItem, type SelectProps } from '@mantine/core';
import { fieldRule, useStoreState, type FieldKey } from '../bridge';
import { CellInput } from './CellInput';

type Choices = ComboboxItem[] | (() => ComboboxItem[]);

export interface ChoiceCellProps extends Omit<SelectProps, 'data' | 'value' | 'onChange'> {
  field: FieldKey;
  /**
   * The choices, by default the field's own; or a function that gives them, asked only while the
   * choice is in use (for choices whose labels change with every edit, so a closed cell need not
   * follow them).
   */
  data?: Choices;
  /** What the closed cell shows; by default the label of the chosen choice. */
  shown?: string | null;
  value: string | null;
  onChange: (value: string | null) => void;
}

type ResolvedProps = Omit<ChoiceCellProps, 'field' | 'data'> & { data: Choices };

function OpenChoice({
  data,
  shown: _shown,
  open,
  onLeave,
  ...selectProps
}: ResolvedProps & { open: boolean; onLeave: () => void }) {
  useStoreState(); // choices given by a function follow the document while open
  return (
    <Select
      {...selectProps}
      data={typeof data === 'function' ? data() : data}
      autoFocus
      defaultDropdownOpened={open}
      onBlur={onLeave}
    />
  );
}

export function ChoiceCell({ field, data, ...rest }: ChoiceCellProps) {
  const [active, setActive] = useState<null | { open: boolean }>(null);
  const rule = fieldRule(field);
  const props: ResolvedProps = {
    'aria-label': rule.label,
    placeholder: rule.placeholder ?? undefined,
    ...rest,
    data: data ?? rule.choices,
  };
  if (active) return <OpenChoice {...props} open={active.open} onLeave={() => setActive(null)} />;

  const { shown, value, onChange, size, w, placeholder, clearable, disabled } = props;
  const label =
    shown !== undefined
      ? shown
      : typeof props.data === 'function'
        ? null
        : props.data.find((d) => d.value === value)?.label;
  const clear = clearable && value !== null && !disabled;
  return (
    <CellInput
      readOnly
      size={size === 'xs' ? 'xs' : 'sm'}
      w={typeof w === 'number' ? w : undefined}
      disabled={disabled}
      placeholder={placeholder}
      aria-label={props['aria-label']}
      value={label ?? ''}
      right={
        clear ? (
          <button
            type="button"
            tabIndex={-1}
            aria-label="Limpar"
            onMouseDown={(e) => e.preventDefault()}
            onClick={() => onChange(null)}
          />
        ) : (
          'chevron'
        )
      }
      onMouseDown={(e) => {
        // The real choice takes the focus itself once it is in place.
        e.preventDefault();
        setActive({ open: true });
      }}
      onFocus={() => setActive({ open: false })}
    />
  );
}
