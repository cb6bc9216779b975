// The class-group filters of the board and the printing page: level, grade, section (when some
// class has one) and gender (when the school separates them), each clearable. The choices come
// from the core, which offers only what the school's classes have.
import { Group, Select } from '@mantine/core';
import { useDocQuery, type ClassGroupChoices, type ClassGroupFilter } from '../bridge';

const NO_CHOICES: ClassGroupChoices = { levels: [], grades: [], sections: null, genders: null };

export function ClassGroupFilters(props: {
  value: ClassGroupFilter;
  onChange: (filter: ClassGroupFilter) => void;
}) {
  const { value, onChange } = props;
  const choices = useDocQuery('classGroupChoices', {}, NO_CHOICES);
  const set = (change: ClassGroupFilter) => onChange({ ...value, ...change });
  return (
    <Group gap="sm" align="flex-end">
      <Select
        label="Nível / ciclo"
        placeholder="Todos"
        clearable
        data={choices.levels}
        value={value.level ?? null}
        onChange={(level) => set({ level })}
        w={280}
      />
      <Select
        label="Classe"
        placeholder="Todas"
        clearable
        data={choices.grades}
        value={value.grade == null ? null : String(value.grade)}
        onChange={(grade) => set({ grade: grade === null ? null : Number(grade) })}
        w={110}
      />
      {choices.sections && (
        <Select
          label="Secção"
          placeholder="Todas"
          clearable
          data={choices.sections}
          value={value.section ?? null}
          onChange={(section) => set({ section })}
          w={110}
        />
      )}
      {choices.genders && (
        <Select
          label="Género"
          placeholder="Todos"
          clearable
          data={choices.genders}
          value={value.gender ?? null}
          onChange={(gender) => set({ gender })}
          w={140}
        />
      )}
    </Group>
  );
}
