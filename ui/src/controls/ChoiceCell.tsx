// A choice inside a table row. A Mantine Select is a combobox, a popover and an input: in a table
// of hundreds of rows they cost most of every render. So until it is used the cell is a plain
// read-only input showing the chosen label; focusing it (Tab, or a click, which also opens it)
// puts the real Select in its place, and leaving it brings the plain input back.
import { useState } from 'react';
import { Combobox, InputBase, Select, type ComboboxItem, type SelectProps } from '@mantine/core';
import { useStoreState } from '../bridge';

export interface ChoiceCellProps extends Omit<SelectProps, 'data' | 'value' | 'onChange'> {
  /**
   * The choices; or a function that gives them, asked only while the choice is in use (for
   * choices whose labels change with every edit, so a closed cell need not follow them).
   */
  data: ComboboxItem[] | (() => ComboboxItem[]);
  /** What the closed cell shows; by default the label of the chosen choice. */
  shown?: string | null;
  value: string | null;
  onChange: (value: string | null) => void;
}

function OpenChoice({
  data,
  shown: _shown,
  open,
  onLeave,
  ...selectProps
}: ChoiceCellProps & { open: boolean; onLeave: () => void }) {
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

export function ChoiceCell(props: ChoiceCellProps) {
  const [active, setActive] = useState<null | { open: boolean }>(null);
  if (active) return <OpenChoice {...props} open={active.open} onLeave={() => setActive(null)} />;

  const { data, shown, value, onChange, size, w, placeholder, clearable, disabled, searchable } =
    props;
  const label =
    shown !== undefined
      ? shown
      : typeof data === 'function'
        ? null
        : data.find((d) => d.value === value)?.label;
  const clear = clearable && value !== null && !disabled;
  return (
    <InputBase
      readOnly
      pointer={!searchable}
      size={size}
      w={w}
      disabled={disabled}
      placeholder={placeholder}
      aria-label={props['aria-label']}
      value={label ?? ''}
      rightSection={
        clear ? (
          <Combobox.ClearButton size={size} onClear={() => onChange(null)} />
        ) : (
          <Combobox.Chevron size={size} />
        )
      }
      rightSectionPointerEvents={clear ? 'all' : 'none'}
      onMouseDown={(e) => {
        // The real choice takes the focus itself once it is in place.
        e.preventDefault();
        setActive({ open: true });
      }}
      onFocus={() => setActive({ open: false })}
    />
  );
}
