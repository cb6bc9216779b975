// A tab's choice (class, teacher, room, day, shift): always one value, the core's default until
// the user picks another.
import { Select } from '@mantine/core';
import type { Choice } from '../bridge';

export function BoardSelect(props: {
  label: string;
  data: Choice[] | { group: string; items: Choice[] }[];
  value: string | null;
  onChange: (value: string) => void;
  width: number;
  searchable?: boolean;
  placeholder?: string;
}) {
  return (
    <Select
      label={props.label}
      searchable={props.searchable}
      data={props.data}
      value={props.value}
      placeholder={props.placeholder}
      onChange={(v) => v !== null && props.onChange(v)}
      allowDeselect={false}
      w={props.width}
    />
  );
}
