// "Turmas": the classes with grade, section, gender, shift, room and director, and the dialog that
// creates them (a pair M + F where gender separation applies). The core keeps the lessons in step.
import { memo, useState } from 'react';
import { Box, Button, Group, Modal, NumberInput, Select, Text, TextInput } from '@mantine/core';
import { IconPlus } from '@tabler/icons-react';
import {
  fieldLabel,
  fieldRule,
  query,
  useDocQuery,
  useDocumentMember,
  type ClassRowView,
  type ClassesTableView,
  type SchoolClass,
} from '../bridge';
import {
  ChoiceCell,
  ListFileButtons,
  PageHeader,
  RecordRows,
  RecordTable,
  TextCell,
  confirmQuestion,
  edit,
  RowBadge,
  RowDelete,
} from '../controls';

const setClass = (row: ClassRowView, field: keyof SchoolClass, value: unknown) =>
  edit('setClass', { id: row.id, field, value });

function deleteClass(row: ClassRowView) {
  if (confirmQuestion(query('classDeleteQuestion', { id: row.id })))
    edit('deleteClass', { id: row.id });
}

// The dialog keeps its last entries while the program runs; the shift is checked against the
// school's shifts each time it opens.
const lastClass = {
  grade: 1 as number | string,
  label: 'A',
  section: 'A',
  shiftId: null as string | null,
  gender: 'auto',
};

function NewClassDialog({
  view,
  separation,
  onClose,
}: {
  view: ClassesTableView;
  separation: boolean;
  onClose: () => void;
}) {
  const knownShift = view.shifts.some((s) => s.value === lastClass.shiftId);
  const [grade, setGrade] = useState<number | string>(lastClass.grade);
  const [label, setLabel] = useState(lastClass.label);
  const [section, setSection] = useState<string | null>(lastClass.section);
  const [shiftId, setShiftId] = useState<string | null>(
    knownShift ? lastClass.shiftId : (view.shifts[0]?.value ?? null),
  );
  const [gender, setGender] = useState(lastClass.gender);
  const dialog = useDocQuery('newClassDialog', { grade }, null);
  Object.assign(lastClass, { grade, label, section, shiftId, gender });
  if (!dialog) return null;
  const gradeRule = fieldRule('newClass.grade');
  const labelRule = fieldRule('newClass.label');
  const labelMissing = query('textCellMessage', { field: 'newClass.label', text: label }) !== null;

  const create = () => {
    if (!shiftId) return;
    const done = edit('addClasses', {
      grade: dialog.grade,
      label,
      section: dialog.showSection ? (section ?? '') : '',
      shiftId,
      gender: separation ? gender : 'auto',
    });
    if (done) onClose();
  };

  return (
    <Modal opened onClose={onClose} title="Nova turma" centered>
      <NumberInput
        label={gradeRule.label}
        min={gradeRule.min}
        max={gradeRule.max}
        clampBehavior="strict"
        allowDecimal={false}
        value={grade}
        onChange={setGrade}
      />
      <TextInput
        mt="sm"
        label={dialog.labelCaption}
        maxLength={labelRule.max}
        styles={{ input: { textTransform: 'uppercase' } }}
        value={label}
        onChange={(e) => setLabel(e.currentTarget.value)}
      />
      {dialog.showSection && (
        <Select
          mt="sm"
          label={fieldLabel('newClass.section')}
          data={view.sections}
          value={section}
          onChange={(v) => {
            setSection(v);
            if (v) setLabel(v.slice(0, labelRule.max));
          }}
        />
      )}
      <Select
        mt="sm"
        label={fieldLabel('newClass.shiftId')}
        data={view.shifts}
        value={shiftId}
        onChange={setShiftId}
        allowDeselect={false}
      />
      {separation && (
        <>
          <Select
            mt="sm"
            label={fieldLabel('newClass.gender')}
            allowDeselect={false}
            data={[
              { value: 'auto', label: dialog.autoGender },
              ...fieldRule('class.gender').choices,
            ]}
            value={gender}
            onChange={(v) => v && setGender(v)}
          />
          <Text size="xs" c="dimmed" mt={4}>
            "Par" cria duas turmas (Masculino e Feminino) com o mesmo plano de estudos.
          </Text>
        </>
      )}
      <Group justify="flex-end" mt="md">
        <Button disabled={!shiftId || labelMissing} onClick={create}>
          Criar
        </Button>
      </Group>
    </Modal>
  );
}

const ROW_HEIGHT = 49;

type RowChoices = Pick<ClassesTableView, 'shifts' | 'directors'>;

const ClassRow = memo(function ClassRow({
  row,
  separation,
  ...view
}: { row: ClassRowView; separation: boolean } & RowChoices) {
  return (
    <tr style={{ height: ROW_HEIGHT }}>
      <td>
        <TextCell
          w={120}
          field="class.name"
          value={row.name}
          onCommit={(v) => setClass(row, 'name', v)}
        />
      </td>
      <td className="calvara-row-text">{row.gradeLabel}</td>
      <td>
        {row.sectionChoices ? (
          <ChoiceCell
            w={80}
            field="class.section"
            data={row.sectionChoices}
            value={row.section || null}
            onChange={(v) => setClass(row, 'section', v ?? '')}
          />
        ) : (
          <span className="calvara-row-none">—</span>
        )}
      </td>
      {separation && (
        <td>
          <ChoiceCell
            w={110}
            field="class.gender"
            allowDeselect={false}
            value={row.gender}
            onChange={(v) => v && setClass(row, 'gender', v)}
          />
        </td>
      )}
      <td>
        <ChoiceCell
          w={110}
          field="class.shiftId"
          allowDeselect={false}
          data={view.shifts}
          value={row.shiftId}
          onChange={(v) => v && setClass(row, 'shiftId', v)}
        />
      </td>
      <td>
        <TextCell
          w={90}
          field="class.room"
          value={row.room}
          onCommit={(v) => setClass(row, 'room', v)}
        />
      </td>
      <td>
        <ChoiceCell
          w={190}
          field="class.directorId"
          searchable
          clearable
          data={view.directors}
          value={row.directorId}
          onChange={(v) => setClass(row, 'directorId', v)}
        />
      </td>
      <td>
        <RowBadge color={row.badge.color} tooltip={row.badge.tooltip}>
          {row.badge.text}
        </RowBadge>
      </td>
      <td>
        <RowDelete label={`Apagar a turma ${row.name}`} onClick={() => deleteClass(row)} />
      </td>
    </tr>
  );
});

function ClassRows({ separation }: { separation: boolean }) {
  const view = useDocQuery('classesTable', {}, null);
  if (!view) return null;
  return (
    <RecordRows rows={view.rows} rowHeight={ROW_HEIGHT}>
      {(row) => (
        <ClassRow
          key={row.id}
          row={row}
          separation={separation}
          shifts={view.shifts}
          directors={view.directors}
        />
      )}
    </RecordRows>
  );
}

const headings = (separation: boolean) => [
  fieldLabel('class.name'),
  'Classe',
  fieldLabel('class.section'),
  separation && fieldLabel('class.gender'),
  fieldLabel('class.shiftId'),
  fieldLabel('class.room'),
  fieldLabel('class.directorId'),
  'Tempos / capacidade',
  '',
];

export function ClassesPage() {
  const separation = useDocumentMember('school')?.genderSeparation ?? false;
  const view = useDocQuery('classesTable', {}, null);
  const [dialog, setDialog] = useState(false);
  if (!view) return null;
  return (
    <Box maw={1250}>
      <PageHeader
        title="Turmas"
        description={view.description}
        actions={
          <Group gap="xs" wrap="nowrap">
            <ListFileButtons kind="turmas" />
            <Button leftSection={<IconPlus size={16} />} onClick={() => setDialog(true)}>
              Nova turma
            </Button>
          </Group>
        }
      />
      {view.rows.length === 0 ? (
        <Text c="dimmed">Ainda não há turmas. Clique em "Nova turma".</Text>
      ) : (
        <RecordTable
          label="Turmas"
          headings={headings(separation)}
          rows={ClassRows}
          rowProps={{ separation }}
        />
      )}
      {dialog && (
        <NewClassDialog view={view} separation={separation} onClose={() => setDialog(false)} />
      )}
    </Box>
  );
}
