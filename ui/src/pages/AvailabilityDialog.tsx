// "Indisponibilidade — NAME": one grid per shift; a click on a period, or on a day's heading for
// the whole day, toggles the marks (one undo step each).
import { Group, Modal, Stack, Table, Text, Title, Tooltip, UnstyledButton } from '@mantine/core';
import { useDocQuery, type AvailabilityGridView } from '../bridge';
import { edit } from '../controls';

const MARKED = '#e03131';
const FREE = '#e6f4ea';

function Grid({ teacherId, grid }: { teacherId: string; grid: AvailabilityGridView }) {
  const toggle = (marks: string[]) => edit('toggleUnavailable', { id: teacherId, marks });
  return (
    <Stack gap={4}>
      <Title order={5}>{grid.name}</Title>
      <Table
        withRowBorders={false}
        verticalSpacing={2}
        horizontalSpacing={2}
        style={{ width: 'auto' }}
      >
        <Table.Thead>
          <Table.Tr>
            <Table.Th />
            {grid.days.map((d) => (
              <Table.Th key={d.label} style={{ textAlign: 'center' }}>
                <UnstyledButton
                  aria-label={`${d.label} (${grid.name})`}
                  onClick={() => toggle(d.marks)}
                  style={{ fontWeight: 700, fontSize: 13 }}
                >
                  {d.heading}
                </UnstyledButton>
              </Table.Th>
            ))}
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          {grid.rows.map((row) => (
            <Table.Tr key={row.heading}>
              <Table.Td>
                <Text size="xs" style={{ whiteSpace: 'nowrap' }}>
                  {row.heading}
                </Text>
              </Table.Td>
              {row.cells.map((cell) => (
                <Table.Td key={cell.mark}>
                  <Tooltip label={cell.tooltip} openDelay={400}>
                    <UnstyledButton
                      aria-label={cell.label}
                      aria-pressed={cell.marked}
                      onClick={() => toggle([cell.mark])}
                      style={{
                        display: 'block',
                        width: 52,
                        height: 26,
                        borderRadius: 4,
                        background: cell.marked ? MARKED : FREE,
                      }}
                    />
                  </Tooltip>
                </Table.Td>
              ))}
            </Table.Tr>
          ))}
        </Table.Tbody>
      </Table>
    </Stack>
  );
}

export function AvailabilityDialog({
  teacherId,
  onClose,
}: {
  teacherId: string;
  onClose: () => void;
}) {
  const view = useDocQuery('availability', { id: teacherId }, null);
  if (!view) return null;
  return (
    <Modal opened onClose={onClose} title={view.title} size="auto" centered>
      <Text size="sm" mb="sm" maw={620}>
        Clique num tempo para o marcar como indisponível (vermelho). Clique no nome do dia para
        marcar ou desmarcar o dia inteiro.
      </Text>
      <Group align="flex-start" gap="xl" wrap="nowrap">
        {view.grids.map((g) => (
          <Grid key={g.shiftId} teacherId={teacherId} grid={g} />
        ))}
      </Group>
    </Modal>
  );
}
