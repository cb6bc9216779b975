// "Professores": codes, names, limits and weekly load of the teachers; each opens its
// availability dialog.
import { useState } from 'react';
import { ActionIcon, Badge, Box, Button, Select, Table, Text } from '@mantine/core';
import { IconPlus, IconTrash } from '@tabler/icons-react';
import { query, useStore } from '../bridge';
import { NumberCell, PageHeader, ScrollFrame, TextCell, confirmQuestion, edit, useDocQuery } from './controls';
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

const setTeacher = (row: TeacherRowView, field: string, value: unknown) => edit('setTeacher', { id: row.id, field, value });

function deleteTeacher(row: TeacherRowView) {
  if (confirmQuestion(query<string>('teacherDeleteQuestion', { id: row.id }))) edit('deleteTeacher', { id: row.id });
}

function TeacherRow({
  row,
  view,
  separation,
  onMarks,
}: {
  row: TeacherRowView;
  view: TeachersTableView;
  separation: boolean;
  onMarks: () => void;
}) {
  return (
    <Table.Tr>
      <Table.Td>
        <TextCell w={80} aria-label="Código" rule="required" value={row.code} onCommit={(v) => setTeacher(row, 'code', v)} />
      </Table.Td>
      <Table.Td>
        <TextCell w={210} aria-label="Nome" value={row.name} onCommit={(v) => setTeacher(row, 'name', v)} />
      </Table.Td>
      {separation && (
        <Table.Td>
          <Select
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
        <TextCell w={170} aria-label="Disciplinas / grupo" value={row.subjects} onCommit={(v) => setTeacher(row, 'subjects', v)} />
      </Table.Td>
      <Table.Td>
        <TextCell w={130} aria-label="Telefone" value={row.phone} onCommit={(v) => setTeacher(row, 'phone', v)} />
      </Table.Td>
      <Table.Td>
        <NumberCell
          w={80}
          aria-label="Máx./semana"
          allowEmpty
          min={1}
          max={60}
          placeholder={view.weekPlaceholder}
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
          placeholder={view.dayPlaceholder}
          value={row.maxPerDay}
          onCommit={(v) => setTeacher(row, 'maxPerDay', v)}
        />
      </Table.Td>
      <Table.Td>
        <Badge color={row.load.color} variant="light">
          {row.load.text}
        </Badge>
      </Table.Td>
      <Table.Td>
        <Button size="compact-sm" variant="light" aria-label={`Indisponível: ${row.marksLabel}`} onClick={onMarks}>
          {row.marksLabel}
        </Button>
      </Table.Td>
      <Table.Td>
        <ActionIcon variant="subtle" color="red" aria-label={`Apagar o professor ${row.name}`} onClick={() => deleteTeacher(row)}>
          <IconTrash size={18} />
        </ActionIcon>
      </Table.Td>
    </Table.Tr>
  );
}

export function TeachersPage() {
  const { doc } = useStore();
  const view = useDocQuery<TeachersTableView | null>('teachersTable', {}, null);
  const [marksOf, setMarksOf] = useState<string | null>(null);
  if (!doc || !view) return null;
  const separation = doc.school.genderSeparation;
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
              {view.rows.map((row) => (
                <TeacherRow key={row.id} row={row} view={view} separation={separation} onMarks={() => setMarksOf(row.id)} />
              ))}
            </Table.Tbody>
          </Table>
        </ScrollFrame>
      )}
      {open && <AvailabilityDialog teacherId={open} onClose={() => setMarksOf(null)} />}
    </Box>
  );
}
