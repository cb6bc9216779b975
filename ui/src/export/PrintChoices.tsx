// Box "2. Escolha": the controls of the chosen kind. Their lists, placeholders that count and the
// chosen values come from the core's view; a change goes to the core, which applies the page's
// rules (a new class filter empties the chosen classes).
import { Checkbox, MultiSelect, SegmentedControl, Select, Stack, Text } from '@mantine/core';
import type { ExportSelection, PrintChoices as Choices } from '../bridge';
import { ClassGroupFilters } from '../controls';

export type ChangeSelection = (field: keyof ExportSelection & string, value: unknown) => void;

export function PrintChoices(props: {
  selection: ExportSelection;
  choices: Choices;
  onChange: ChangeSelection;
}) {
  const { changed } = props.choices;
  const choices = <KindChoices {...props} />;
  if (!changed) return choices;
  return (
    <Stack gap="sm">
      {choices}
      <Checkbox
        label={changed.label}
        description={changed.description}
        checked={changed.checked}
        onChange={(e) => props.onChange('changedOnly', e.currentTarget.checked)}
        data-testid="print-changed-only"
      />
    </Stack>
  );
}

function KindChoices(props: {
  selection: ExportSelection;
  choices: Choices;
  onChange: ChangeSelection;
}) {
  const { selection, choices, onChange } = props;
  const filter = (
    <ClassGroupFilters value={selection.filter ?? {}} onChange={(f) => onChange('filter', f)} />
  );
  switch (selection.kind) {
    case 'turmas':
      return (
        <Stack gap="sm">
          {filter}
          <MultiSelect
            label="Turmas"
            placeholder={choices.classPlaceholder}
            data={choices.classes ?? []}
            value={choices.classIds ?? []}
            onChange={(ids) => onChange('classIds', ids)}
            searchable
            clearable
            maw={720}
          />
        </Stack>
      );
    case 'geral':
      return filter;
    case 'professores':
      return (
        <MultiSelect
          label="Professores"
          placeholder="Todos os que têm aulas no horário"
          data={choices.teachers ?? []}
          value={selection.teacherIds ?? []}
          onChange={(ids) => onChange('teacherIds', ids)}
          searchable
          clearable
          maw={720}
        />
      );
    case 'salas':
      return (
        <MultiSelect
          label="Salas"
          placeholder="Todas (salas especiais e salas das turmas)"
          data={choices.rooms ?? []}
          value={selection.roomIds ?? []}
          onChange={(ids) => onChange('roomIds', ids)}
          searchable
          clearable
          maw={720}
        />
      );
    case 'disciplina': {
      const byArea = selection.subjectMode === 'area';
      return (
        <Stack gap="sm" align="flex-start">
          <SegmentedControl
            data={[
              { value: 'disciplina', label: 'Disciplina' },
              { value: 'area', label: 'Área curricular' },
            ]}
            value={byArea ? 'area' : 'disciplina'}
            onChange={(mode) => onChange('subjectMode', mode)}
          />
          {byArea ? (
            <Select
              label="Área curricular"
              placeholder={choices.areaPlaceholder}
              data={choices.areas ?? []}
              value={selection.area ?? null}
              onChange={(area) => onChange('area', area)}
              searchable
              w={360}
            />
          ) : (
            <Select
              label="Disciplina"
              placeholder="Escolha a disciplina"
              data={choices.subjects ?? []}
              value={selection.subjectId ?? null}
              onChange={(id) => onChange('subjectId', id)}
              searchable
              w={360}
            />
          )}
        </Stack>
      );
    }
    case 'distribuicao':
      return (
        <Text size="sm">
          Inclui todos os professores e as atribuições sem professor, com o total de tempos semanais
          (do plano de estudos).
        </Text>
      );
    case 'substituicoes':
      return (
        <Stack gap="sm" align="flex-start">
          <Select
            label="Professor(a) que falta"
            placeholder="Escolha o professor"
            data={choices.teachers ?? []}
            value={selection.teacherId ?? null}
            onChange={(id) => onChange('teacherId', id)}
            searchable
            w={360}
          />
          <Select
            label="Dia"
            placeholder="Escolha o dia"
            data={choices.days ?? []}
            value={choices.day ?? null}
            onChange={(day) => onChange('day', day)}
            w={220}
          />
        </Stack>
      );
    case 'salasLivres':
      return (
        <Select
          label="Dia"
          data={choices.days ?? []}
          value={choices.day ?? null}
          onChange={(day) => onChange('day', day)}
          allowDeselect={false}
          w={220}
        />
      );
    default:
      return null;
  }
}
