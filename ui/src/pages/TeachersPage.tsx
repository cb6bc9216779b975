// "Professores": codes, names, limits and weekly load of the teachers; each opens its
// availability dialog.
import { memo, useState } from 'react';
import { ActionIcon, Badge, Box, Button, Table, Text } from '@mantine/core';
import { IconPlus, IconTrash } from '@tabler/icons-react';
import { query, useDocQuery, useDocumentMember } from '../bridge';
import {
  ChoiceCell,
  NumberCell,
  PageHeader,
  ScrollFrame,
  TextCell,
  WindowedRows,
  confirmQuestion,
  edit,
} from './controls';
import { AvailabilityDialog } from './AvailabilityDialog';

interface TeacherRowView {
  id: string;
  code: string;
  name: string;
  gender: string;
  subjects: string;
  phone: string;
  maxPerWeek: number | null;
  maxPerDay: number | null;
  load: { text: string; color: string };
  marksLabel: string;
}
interface TeachersTableView {
  weekPlaceholder: string;
  dayPlaceholder: string;
  rows: TeacherRowView[];
}

const GENDERS = [
  { value: 'M', label: 'Masculino' },
  { value: 'F', label: 'Feminino' },
];

const setTeacher = (row: TeacherRowView, field: string, value: unknown) =>
  edit('setTeacher', { id: row.id, field, value });

function deleteTeacher(row: TeacherRowView) {
  if (confirmQuestion(query<string>('teacherDeleteQuestion', { id: row.id })))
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
    <Table.Tr style={{ height: ROW_HEIGHT }}>
      <Table.Td>
        <TextCell
          w={80}
          aria-label="Código"
          rule="required"
          value={row.code}
          onCommit={(v) => setTeacher(row, 'code', v)}
        />
      </Table.Td>
      <Table.Td>
        <TextCell
          w={210}
          aria-label="Nome"
          value={row.name}
          onCommit={(v) => setTeacher(row, 'name', v)}
        />
      </Table.Td>
      {separation && (
        <Table.Td>
          <ChoiceCell
            w={130}
            aria-label="Género"
            placeholder="—"
            clearable
            data={GENDERS}
            value={row.gender || null}
            onChange={(v) => setTeacher(row, 'gender', v ?? '')}
          />
        </Table.Td>
      )}
      <Table.Td>
        <TextCell
          w={170}
          aria-label="Disciplinas / grupo"
          value={row.subjects}
          onCommit={(v) => setTeacher(row, 'subjects', v)}
        />
      </Table.Td>
      <Table.Td>
        <TextCell
          w={130}
          aria-label="Telefone"
          value={row.phone}
          onCommit={(v) => setTeacher(row, 'phone', v)}
        />
      </Table.Td>
      <Table.Td>
        <NumberCell
          w={80}
          aria-label="Máx./semana"
          allowEmpty
          min={1}
          max={60}
          placeholder={weekPlaceholder}
          value={row.maxPerWeek}
          onCommit={(v) => setTeacher(row, 'maxPerWeek', v)}
        />
      </Table.Td>
      <Table.Td>
        <NumberCell
          w={70}
          aria-label="Máx./dia"
          allowEmpty
          min={1}
          max={20}
          placeholder={dayPlaceholder}
          value={row.maxPerDay}
          onCommit={(v) => setTeacher(row, 'maxPerDay', v)}
        />
      </Table.Td>
      <Table.Td>
        <Badge color={row.load.color} variant="light" miw={76}>
          {row.load.text}
        </Badge>
      </Table.Td>
      <Table.Td>
        <Button
          size="compact-sm"
          variant="light"
          aria-label={`Indisponível: ${row.marksLabel}`}
          onClick={() => onMarks(row.id)}
        >
          {row.marksLabel}
        </Button>
      </Table.Td>
      <Table.Td>
        <ActionIcon
          variant="subtle"
          color="red"
          aria-label={`Apagar o professor ${row.name}`}
          onClick={() => deleteTeacher(row)}
        >
          <IconTrash size={18} />
        </ActionIcon>
      </Table.Td>
    </Table.Tr>
  );
});

// The rows read the view themselves, so the table around them (whose cells follow its context)
// is not drawn again on every change.
function TeacherRows({
  separation,
  onMarks,
}: {
  separation: boolean;
  onMarks: (id: string) => void;
}) {
  const view = useDocQuery<TeachersTableView | null>('teachersTable', {}, null);
  if (!view) return null;
  return (
    <WindowedRows rows={view.rows} rowHeight={ROW_HEIGHT} columns={separation ? 10 : 9}>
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
    </WindowedRows>
  );
}

const TeachersTable = memo(function TeachersTable({
  separation,
  onMarks,
}: {
  separation: boolean;
  onMarks: (id: string) => void;
}) {
  return (
    <ScrollFrame label="Professores" stickyFirstColumn>
      <Table verticalSpacing={6} horizontalSpacing="xs">
        <Table.Thead>
          <Table.Tr>
            <Table.Th>Código</Table.Th>
            <Table.Th>Nome</Table.Th>
            {separation && <Table.Th>Género</Table.Th>}
            <Table.Th>Disciplinas / grupo</Table.Th>
            <Table.Th>Telefone</Table.Th>
            <Table.Th>Máx./semana</Table.Th>
            <Table.Th>Máx./dia</Table.Th>
            <Table.Th>Carga</Table.Th>
            <Table.Th>Indisponível</Table.Th>
            <Table.Th />
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          <TeacherRows separation={separation} onMarks={onMarks} />
        </Table.Tbody>
      </Table>
    </ScrollFrame>
  );
});

export function TeachersPage() {
  const separation = useDocumentMember('school')?.genderSeparation ?? false;
  const view = useDocQuery<TeachersTableView | null>('teachersTable', {}, null);
  const [marksOf, setMarksOf] = useState<string | null>(null);
  if (!view) return null;
  const open = marksOf && view.rows.some((r) => r.id === marksOf) ? marksOf : null;
  return (
    <Box maw={1250}>
      <PageHeader
        title="Professores"
        description="Código curto (ex.: iniciais), nome e limites. Os limites vazios usam as regras gerais. Use o calendário para marcar os tempos em que o professor não pode dar aulas."
        actions={
          <Button leftSection={<IconPlus size={16} />} onClick={() => edit('addTeacher')}>
            Novo professor
          </Button>
        }
      />
      {view.rows.length === 0 ? (
        <Text c="dimmed">Ainda não há professores.</Text>
      ) : (
        <TeachersTable separation={separation} onMarks={setMarksOf} />
      )}
      {open && <AvailabilityDialog teacherId={open} onClose={() => setMarksOf(null)} />}
    </Box>
  );
}
