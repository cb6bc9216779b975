// "Calendário e turnos": the teaching days, the shifts with their period times, and the general
// rules of the calculation.
import {
  ActionIcon,
  Badge,
  Box,
  Button,
  Checkbox,
  Group,
  Paper,
  SimpleGrid,
  Stack,
  Table,
  Text,
  Title,
  Tooltip,
} from '@mantine/core';
import { IconPlus, IconTrash } from '@tabler/icons-react';
import {
  useDocQuery,
  useDocumentMember,
  type Rules,
  type Shift,
  type ShiftRowView,
} from '../bridge';
import { NumberCell, PageHeader, ScrollFrame, TextCell, edit } from '../controls';

type ShiftNumberField = 'duration' | 'gap' | 'periods' | 'bigBreakAfter' | 'bigBreakDuration';

const SHIFT_NUMBERS: { field: ShiftNumberField; label: string; min: number; max: number }[] = [
  { field: 'duration', label: 'Duração (min)', min: 10, max: 120 },
  { field: 'gap', label: 'Entre tempos (min)', min: 0, max: 60 },
  { field: 'periods', label: 'N.º de tempos', min: 1, max: 10 },
  { field: 'bigBreakAfter', label: 'Intervalo maior após o tempo n.º', min: 0, max: 9 },
  { field: 'bigBreakDuration', label: 'Intervalo maior (min)', min: 0, max: 120 },
];

const RULES: {
  field: keyof Rules;
  label: string;
  description?: string;
  min: number;
  max: number;
}[] = [
  {
    field: 'maxPerDayDefault',
    label: 'Máx. tempos da mesma disciplina por dia',
    description: 'Sobe automaticamente quando a carga semanal o exige',
    min: 1,
    max: 10,
  },
  { field: 'teacherMaxPerDay', label: 'Máx. tempos por dia (professor)', min: 1, max: 20 },
  { field: 'teacherMaxPerWeek', label: 'Máx. tempos por semana (professor)', min: 1, max: 60 },
  {
    field: 'maxGapConsecutive',
    label: 'Folga máxima para tempos seguidos (min)',
    description: 'Os tempos duplos nunca atravessam o intervalo maior',
    min: 0,
    max: 60,
  },
  { field: 'timeLimit', label: 'Tempo máximo de cálculo (segundos)', min: 10, max: 3600 },
  { field: 'seed', label: 'Semente (para variantes do horário)', min: 1, max: 999999 },
];

const setShift = (shift: Shift, field: keyof Shift, value: unknown) =>
  edit('setShift', { id: shift.id, field, value });

function ShiftTable({ shifts, rows }: { shifts: Shift[]; rows: ShiftRowView[] }) {
  return (
    <ScrollFrame label="Turnos">
      <Table verticalSpacing={6} horizontalSpacing="xs">
        <Table.Thead>
          <Table.Tr>
            <Table.Th>Turno</Table.Th>
            <Table.Th>Início</Table.Th>
            {SHIFT_NUMBERS.map((c) => (
              <Table.Th key={c.field}>{c.label}</Table.Th>
            ))}
            <Table.Th>Horário</Table.Th>
            <Table.Th />
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          {shifts.map((shift, i) => {
            const row = rows[i];
            return (
              <Table.Tr key={shift.id}>
                <Table.Td>
                  <TextCell
                    w={150}
                    aria-label="Turno"
                    value={shift.name}
                    rule="required"
                    onCommit={(v) => setShift(shift, 'name', v)}
                  />
                </Table.Td>
                <Table.Td>
                  <TextCell
                    w={80}
                    aria-label="Início"
                    value={shift.start}
                    rule="time"
                    onCommit={(v) => setShift(shift, 'start', v)}
                  />
                </Table.Td>
                {SHIFT_NUMBERS.map((c) => (
                  <Table.Td key={c.field}>
                    <NumberCell
                      w={70}
                      aria-label={c.label}
                      value={shift[c.field]}
                      min={c.min}
                      max={c.max}
                      onCommit={(v) => setShift(shift, c.field, v)}
                    />
                  </Table.Td>
                ))}
                <Table.Td>
                  {row.times ? (
                    <Tooltip
                      label={row.timeLines.map((l) => (
                        <div key={l}>{l}</div>
                      ))}
                      multiline
                    >
                      <Badge
                        variant="light"
                        size="lg"
                        styles={{
                          root: { minWidth: 'max-content' },
                          label: { overflow: 'visible' },
                        }}
                      >
                        {row.times}
                      </Badge>
                    </Tooltip>
                  ) : (
                    <Badge color="red">inválido</Badge>
                  )}
                </Table.Td>
                <Table.Td w={44}>
                  <Tooltip label={row.deleteTooltip}>
                    <span style={{ display: 'inline-block' }}>
                      <ActionIcon
                        variant="subtle"
                        color="red"
                        aria-label={row.deleteTooltip}
                        disabled={!row.canDelete}
                        onClick={() => edit('deleteShift', { id: shift.id })}
                      >
                        <IconTrash size={18} />
                      </ActionIcon>
                    </span>
                  </Tooltip>
                </Table.Td>
              </Table.Tr>
            );
          })}
        </Table.Tbody>
      </Table>
    </ScrollFrame>
  );
}

export function CalendarPage() {
  const days = useDocumentMember('days');
  const shifts = useDocumentMember('shifts');
  const rules = useDocumentMember('rules');
  const rows = useDocQuery('shiftRows', {}, []);
  if (!days || !shifts || !rules) return null;
  return (
    <Box maw={1150}>
      <PageHeader
        title="Calendário e turnos"
        description="Dias com aulas, horário dos tempos de cada turno e regras gerais do cálculo."
      />
      <Stack gap="md">
        <Paper withBorder p="md" radius="md">
          <Title order={4} mb="sm">
            Dias lectivos
          </Title>
          <Group gap="lg">
            {days.map((day, index) => (
              <Checkbox
                key={index}
                label={day.name}
                checked={day.active}
                onChange={(e) => edit('setDayActive', { index, value: e.currentTarget.checked })}
              />
            ))}
          </Group>
        </Paper>

        <Paper withBorder p="md" radius="md">
          <Group justify="space-between" mb="sm">
            <Title order={4}>Turnos</Title>
            <Button
              leftSection={<IconPlus size={16} />}
              variant="light"
              onClick={() => edit('addShift')}
            >
              Acrescentar turno
            </Button>
          </Group>
          <ShiftTable shifts={shifts} rows={rows} />
          <Group align="flex-start" gap="xl" mt="md" data-testid="period-lists">
            {shifts.map((shift, i) => (
              <Stack key={shift.id} gap={2} miw={230}>
                <Text fw={600}>{shift.name}</Text>
                {rows[i].periodLines.map((line) => (
                  <Text key={line} size="sm" style={{ whiteSpace: 'pre' }}>
                    {line}
                  </Text>
                ))}
              </Stack>
            ))}
          </Group>
        </Paper>

        <Paper withBorder p="md" radius="md">
          <Title order={4} mb="sm">
            Regras gerais
          </Title>
          <SimpleGrid cols={3} spacing="lg" verticalSpacing="md">
            {RULES.map((r) => (
              <NumberCell
                key={r.field}
                label={r.label}
                description={r.description}
                inputWrapperOrder={['label', 'input', 'description', 'error']}
                value={rules[r.field]}
                min={r.min}
                max={r.max}
                onCommit={(value) => edit('setRule', { field: r.field, value })}
              />
            ))}
          </SimpleGrid>
        </Paper>
      </Stack>
    </Box>
  );
}
