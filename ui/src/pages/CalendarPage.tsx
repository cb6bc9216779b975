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
  fieldLabel,
  useDocQuery,
  useDocumentMember,
  type Shift,
  type ShiftRowView,
} from '../bridge';
import { NumberCell, PageHeader, ScrollFrame, TextCell, edit } from '../controls';

// The number columns of the shift table, and the general rules, in their order on the page.
const SHIFT_NUMBERS = ['duration', 'gap', 'periods', 'bigBreakAfter', 'bigBreakDuration'] as const;
const RULES = [
  'maxPerDayDefault',
  'teacherMaxPerDay',
  'teacherMaxPerWeek',
  'maxGapConsecutive',
  'timeLimit',
  'seed',
] as const;

const setShift = (shift: Shift, field: keyof Shift, value: unknown) =>
  edit('setShift', { id: shift.id, field, value });

function ShiftTable({ shifts, rows }: { shifts: Shift[]; rows: ShiftRowView[] }) {
  return (
    <ScrollFrame label="Turnos">
      <Table verticalSpacing={6} horizontalSpacing="xs">
        <Table.Thead>
          <Table.Tr>
            <Table.Th>{fieldLabel('shift.name')}</Table.Th>
            <Table.Th>{fieldLabel('shift.start')}</Table.Th>
            {SHIFT_NUMBERS.map((key) => (
              <Table.Th key={key}>{fieldLabel(`shift.${key}`)}</Table.Th>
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
                    field="shift.name"
                    value={shift.name}
                    onCommit={(v) => setShift(shift, 'name', v)}
                  />
                </Table.Td>
                <Table.Td>
                  <TextCell
                    w={80}
                    field="shift.start"
                    value={shift.start}
                    onCommit={(v) => setShift(shift, 'start', v)}
                  />
                </Table.Td>
                {SHIFT_NUMBERS.map((key) => (
                  <Table.Td key={key}>
                    <NumberCell
                      w={70}
                      field={`shift.${key}`}
                      value={shift[key]}
                      onCommit={(v) => setShift(shift, key, v)}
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
              onClick={() => edit('addShift', {})}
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
            {RULES.map((key) => (
              <NumberCell
                key={key}
                field={`rules.${key}`}
                withLabel
                inputWrapperOrder={['label', 'input', 'description', 'error']}
                value={rules[key]}
                onCommit={(value) => edit('setRule', { field: key, value })}
              />
            ))}
          </SimpleGrid>
        </Paper>
      </Stack>
    </Box>
  );
}
