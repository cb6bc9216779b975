// "Professores": codes, names, limits and weekly load of the teachers; each opens its
// availability dialog.
import { memo, useState } from 'react';
import { Box, Button, Group, Text } from '@mantine/core';
import { IconPlus } from '@tabler/icons-react';
import {
  fieldLabel,
  query,
  useDocQuery,
  useDocumentMember,
  type Teacher,
  type TeacherRowView,
} from '../bridge';
import {
  ChoiceCell,
  NumberCell,
  ListFileButtons,
  PageHeader,
  RecordRows,
  RecordTable,
  TextCell,
  confirmQuestion,
  edit,
  RowBadge,
  RowButton,
  RowDelete,
} from '../controls';
import { AvailabilityDialog } from './AvailabilityDialog';

const setTeacher = (row: TeacherRowView, field: keyof Teacher, value: unknown) =>
  edit('setTeacher', { id: row.id, field, value });

function deleteTeacher(row: TeacherRowView) {
  if (confirmQuestion(query('teacherDeleteQuestion', { id: row.id })))
    edit('deleteTeacher', { id: row.id });
}

const ROW_HEIGHT = 49;

const TeacherRow = memo(function TeacherRow({
  row,
  weekPlaceholder,
  dayPlaceholder,
  separation,
  onMarks,
}: {
  row: TeacherRowView;
  weekPlaceholder: string;
  dayPlaceholder: string;
  separation: boolean;
  onMarks: (id: string) => void;
}) {
  return (
    <tr style={{ height: ROW_HEIGHT }}>
      <td>
        <TextCell
          w={64}
          field="teacher.code"
          value={row.code}
          onCommit={(v) => setTeacher(row, 'code', v)}
        />
      </td>
      <td>
        <TextCell
          w={150}
          field="teacher.name"
          value={row.name}
          onCommit={(v) => setTeacher(row, 'name', v)}
        />
      </td>
      {separation && (
        <td>
          <ChoiceCell
            w={100}
            field="teacher.gender"
            clearable
            value={row.gender || null}
            onChange={(v) => setTeacher(row, 'gender', v ?? '')}
          />
        </td>
      )}
      <td>
        <TextCell
          w={130}
          field="teacher.subjects"
          value={row.subjects}
          onCommit={(v) => setTeacher(row, 'subjects', v)}
        />
      </td>
      <td>
        <TextCell
          w={100}
          field="teacher.phone"
          value={row.phone}
          onCommit={(v) => setTeacher(row, 'phone', v)}
        />
      </td>
      <td>
        <NumberCell
          w={64}
          field="teacher.maxPerWeek"
          placeholder={weekPlaceholder}
          value={row.maxPerWeek}
          onCommit={(v) => setTeacher(row, 'maxPerWeek', v)}
        />
      </td>
      <td>
        <NumberCell
          w={56}
          field="teacher.maxPerDay"
          placeholder={dayPlaceholder}
          value={row.maxPerDay}
          onCommit={(v) => setTeacher(row, 'maxPerDay', v)}
        />
      </td>
      <td>
        <RowBadge color={row.load.color} minWidth={64}>
          {row.load.text}
        </RowBadge>
      </td>
      <td>
        <RowButton label={`Indisponível: ${row.marksLabel}`} onClick={() => onMarks(row.id)}>
          {row.marksLabel}
        </RowButton>
      </td>
      <td>
        <RowDelete label={`Apagar o professor ${row.name}`} onClick={() => deleteTeacher(row)} />
      </td>
    </tr>
  );
});

function TeacherRows({
  separation,
  onMarks,
}: {
  separation: boolean;
  onMarks: (id: string) => void;
}) {
  const view = useDocQuery('teachersTable', {}, null);
  if (!view) return null;
  return (
    <RecordRows rows={view.rows} rowHeight={ROW_HEIGHT}>
      {(row) => (
        <TeacherRow
          key={row.id}
          row={row}
          weekPlaceholder={view.weekPlaceholder}
          dayPlaceholder={view.dayPlaceholder}
          separation={separation}
          onMarks={onMarks}
        />
      )}
    </RecordRows>
  );
}

const headings = (separation: boolean) => [
  fieldLabel('teacher.code'),
  fieldLabel('teacher.name'),
  separation && fieldLabel('teacher.gender'),
  fieldLabel('teacher.subjects'),
  fieldLabel('teacher.phone'),
  fieldLabel('teacher.maxPerWeek'),
  fieldLabel('teacher.maxPerDay'),
  'Carga',
  'Indisponível',
  '',
];

export function TeachersPage() {
  const separation = useDocumentMember('school')?.genderSeparation ?? false;
  const view = useDocQuery('teachersTable', {}, null);
  const [marksOf, setMarksOf] = useState<string | null>(null);
  if (!view) return null;
  const open = marksOf && view.rows.some((r) => r.id === marksOf) ? marksOf : null;
  return (
    <Box maw={1250}>
      <PageHeader
        title="Professores"
        description="Código curto (ex.: iniciais), nome e limites. Os limites vazios usam as regras gerais. Use o calendário para marcar os tempos em que o professor não pode dar aulas."
        actions={
          <Group gap="xs" wrap="nowrap">
            <ListFileButtons kind="professores" />
            <Button leftSection={<IconPlus size={16} />} onClick={() => edit('addTeacher', {})}>
              Novo professor
            </Button>
          </Group>
        }
      />
      {view.rows.length === 0 ? (
        <Text c="dimmed">Ainda não há professores.</Text>
      ) : (
        <RecordTable
          label="Professores"
          headings={headings(separation)}
          rows={TeacherRows}
          rowProps={{ separation, onMarks: setMarksOf }}
          dense
        />
      )}
      {open && <AvailabilityDialog teacherId={open} onClose={() => setMarksOf(null)} />}
    </Box>
  );
}
