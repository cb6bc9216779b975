// "Disciplinas e salas": the subjects with their scheduling properties, and the special rooms.
import { memo, useMemo } from 'react';
import { Box, Button, Group, Paper, Stack, Table, Text, Title } from '@mantine/core';
import { IconPlus } from '@tabler/icons-react';
import {
  fieldLabel,
  fieldRule,
  query,
  useDocQuery,
  useDocumentMember,
  type FieldKey,
  type Room,
  type Subject,
} from '../bridge';
import {
  ChoiceCell,
  ColorCell,
  NumberCell,
  ListFileButtons,
  PageHeader,
  RecordTable,
  TextCell,
  confirmQuestion,
  edit,
  type Heading,
  RowCheck,
  RowDelete,
} from '../controls';

const setSubject = (subject: Subject, field: keyof Subject, value: unknown) =>
  edit('setSubject', { id: subject.id, field, value });

function deleteSubject(subject: Subject) {
  if (confirmQuestion(query('subjectDeleteQuestion', { id: subject.id }))) {
    edit('deleteSubject', { id: subject.id });
  }
}

function deleteRoom(room: Room) {
  if (confirmQuestion(query('roomDeleteQuestion', { id: room.id }))) {
    edit('deleteRoom', { id: room.id });
  }
}

const SubjectRow = memo(function SubjectRow({
  s,
  roomChoices,
  areas,
  sameGender,
}: {
  s: Subject;
  roomChoices: { value: string; label: string }[];
  areas: string[];
  sameGender: boolean;
}) {
  return (
    <tr>
      <td>
        <TextCell
          w={56}
          size="xs"
          field="subject.code"
          value={s.code}
          onCommit={(v) => setSubject(s, 'code', v)}
        />
      </td>
      <td>
        <TextCell
          w={112}
          size="xs"
          field="subject.name"
          value={s.name}
          onCommit={(v) => setSubject(s, 'name', v)}
        />
      </td>
      <td>
        <TextCell
          w={64}
          size="xs"
          field="subject.short"
          value={s.short}
          onCommit={(v) => setSubject(s, 'short', v)}
        />
      </td>
      <td>
        <TextCell
          w={96}
          size="xs"
          field="subject.area"
          value={s.area}
          suggestions={areas}
          onCommit={(v) => setSubject(s, 'area', v)}
        />
      </td>
      <td>
        <ColorCell
          w={80}
          size="xs"
          field="subject.color"
          value={s.color}
          onCommit={(v) => setSubject(s, 'color', v)}
        />
      </td>
      <td>
        <NumberCell
          w={48}
          size="xs"
          field="subject.maxPerDay"
          value={s.maxPerDay}
          onCommit={(v) => setSubject(s, 'maxPerDay', v)}
        />
      </td>
      <td>
        <RowCheck
          label={fieldLabel('subject.double')}
          checked={s.double}
          onChange={(v) => setSubject(s, 'double', v)}
        />
      </td>
      <td>
        <ChoiceCell
          w={92}
          size="xs"
          field="subject.roomId"
          clearable
          data={roomChoices}
          value={s.roomId}
          onChange={(v) => setSubject(s, 'roomId', v)}
        />
      </td>
      <td>
        {s.roomId ? (
          <NumberCell
            w={48}
            size="xs"
            field="subject.roomHours"
            value={s.roomHours}
            onCommit={(v) => setSubject(s, 'roomHours', v)}
          />
        ) : (
          <span className="calvara-row-none" style={{ textAlign: 'center' }}>
            —
          </span>
        )}
      </td>
      <td>
        <ChoiceCell
          w={96}
          size="xs"
          field="subject.pref"
          allowDeselect={false}
          value={s.pref}
          onChange={(v) => v !== null && void setSubject(s, 'pref', v)}
        />
      </td>
      {sameGender && (
        <td>
          <RowCheck
            label={fieldLabel('subject.sameGenderTeacher')}
            checked={s.sameGenderTeacher}
            onChange={(v) => setSubject(s, 'sameGenderTeacher', v)}
          />
        </td>
      )}
      <td>
        <RowDelete label="Apagar disciplina" onClick={() => deleteSubject(s)} />
      </td>
    </tr>
  );
});

function SubjectRows({ sameGender }: { sameGender: boolean }) {
  const subjects = useDocumentMember('subjects') ?? [];
  const rooms = useDocumentMember('rooms');
  const areas = useDocQuery('curricularAreas', {}, []);
  const roomChoices = useMemo(
    () => (rooms ?? []).map((r) => ({ value: r.id, label: r.name })),
    [rooms],
  );
  return subjects.map((s) => (
    <SubjectRow key={s.id} s={s} roomChoices={roomChoices} areas={areas} sameGender={sameGender} />
  ));
}

// A field's column, headed by its label, with its description as the heading's tooltip.
const withTip = (key: FieldKey): Heading => {
  const rule = fieldRule(key);
  return rule.description ? { label: rule.label, tip: rule.description } : rule.label;
};

const headings = (sameGender: boolean) => [
  ...(
    [
      'subject.code',
      'subject.name',
      'subject.short',
      'subject.area',
      'subject.color',
      'subject.maxPerDay',
      'subject.double',
      'subject.roomId',
      'subject.roomHours',
      'subject.pref',
    ] as const
  ).map(withTip),
  sameGender && withTip('subject.sameGenderTeacher'),
  '',
];

const NO_USAGE: Record<string, string> = {};

function RoomsBox({ rooms }: { rooms: Room[] }) {
  const usedBy = useDocQuery('roomUsage', {}, NO_USAGE);
  return (
    <Paper withBorder p="md" radius="md" maw={620}>
      <Group justify="space-between" align="flex-start" mb="sm">
        <div>
          <Title order={4}>Salas especiais</Title>
          <Text size="sm" c="dimmed">
            Lotação = número de turmas que podem usar a sala ao mesmo tempo.
          </Text>
        </div>
        <Button
          variant="light"
          leftSection={<IconPlus size={16} />}
          onClick={() => edit('addRoom', {})}
        >
          Nova sala
        </Button>
      </Group>
      <Table verticalSpacing={6} horizontalSpacing="xs">
        <Table.Thead>
          <Table.Tr>
            <Table.Th>{fieldLabel('room.name')}</Table.Th>
            <Table.Th>{fieldLabel('room.capacity')}</Table.Th>
            <Table.Th>Usada por</Table.Th>
            <Table.Th />
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          {rooms.map((room) => (
            <Table.Tr key={room.id}>
              <Table.Td>
                <TextCell
                  field="room.name"
                  value={room.name}
                  onCommit={(value) => edit('setRoom', { id: room.id, field: 'name', value })}
                />
              </Table.Td>
              <Table.Td>
                <NumberCell
                  w={80}
                  field="room.capacity"
                  value={room.capacity}
                  onCommit={(value) => edit('setRoom', { id: room.id, field: 'capacity', value })}
                />
              </Table.Td>
              <Table.Td>
                <Text size="sm">{usedBy[room.id]}</Text>
              </Table.Td>
              <Table.Td>
                <RowDelete label="Apagar sala" onClick={() => deleteRoom(room)} />
              </Table.Td>
            </Table.Tr>
          ))}
        </Table.Tbody>
      </Table>
    </Paper>
  );
}

export function SubjectsPage() {
  const rooms = useDocumentMember('rooms');
  const sameGender = useDocumentMember('school')?.genderSeparation ?? false;
  if (!rooms) return null;
  return (
    <Box maw={1250}>
      <PageHeader
        title="Disciplinas e salas"
        description="O código curto identifica a disciplina em todo o programa. Tempos duplos: aulas em blocos de 2 tempos seguidos. Sala especial: sala partilhada cuja lotação é respeitada."
        actions={
          <Group gap="xs" wrap="nowrap">
            <ListFileButtons kind="disciplinas" />
            <Button leftSection={<IconPlus size={16} />} onClick={() => edit('addSubject', {})}>
              Nova disciplina
            </Button>
          </Group>
        }
      />
      <Stack gap="md">
        <RecordTable
          label="Disciplinas"
          headings={headings(sameGender)}
          rows={SubjectRows}
          rowProps={{ sameGender }}
          dense
        />
        <RoomsBox rooms={rooms} />
      </Stack>
    </Box>
  );
}
