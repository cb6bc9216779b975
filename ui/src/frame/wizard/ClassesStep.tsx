// Step 4 of the wizard: how many classes of each grade, in which shift, and whether they fit.
import { Group, Select, Stack, Table, Text } from '@mantine/core';
import { fieldLabel } from '../../bridge';
import type { StepProps } from './step';
import { WizardNumber } from './WizardNumber';

export function ClassesStep({ answers, view, change }: StepProps) {
  const shiftOptions = answers.shifts.map((s, i) => ({ value: String(i), label: s.name }));
  return (
    <Stack>
      <Text size="sm">{view.classesNote}</Text>
      <Table withTableBorder striped verticalSpacing={4}>
        <Table.Thead>
          <Table.Tr>
            <Table.Th>Classe</Table.Th>
            <Table.Th>{fieldLabel('wizard.count')}</Table.Th>
            <Table.Th>Turno</Table.Th>
            <Table.Th>Tempos do plano / turno</Table.Th>
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          {answers.grades.map((grade, g) => {
            const load = view.gradeLoads[g];
            return (
              <Table.Tr key={g} data-testid={`grade-row-${g + 1}`}>
                <Table.Td fw={600} style={{ whiteSpace: 'nowrap' }}>
                  {view.gradeLabels[g]}
                </Table.Td>
                <Table.Td>
                  <Group gap={6} wrap="nowrap">
                    {view.countLabels[g].map((mark, s) => (
                      <WizardNumber
                        key={s}
                        field="count"
                        w={mark ? 72 : 64}
                        size="xs"
                        clampBehavior="none"
                        leftSection={mark || undefined}
                        aria-label={mark ? `${view.gradeLabels[g]} ${mark}` : view.gradeLabels[g]}
                        value={grade.counts[s]}
                        onValue={(count) => change((a) => void (a.grades[g].counts[s] = count))}
                      />
                    ))}
                  </Group>
                </Table.Td>
                <Table.Td>
                  <Select
                    size="xs"
                    w={130}
                    allowDeselect={false}
                    data={shiftOptions}
                    value={String(grade.shiftRow)}
                    onChange={(v) => v && change((a) => void (a.grades[g].shiftRow = Number(v)))}
                  />
                </Table.Td>
                <Table.Td>
                  <Text size="sm" c={load.need === 0 ? 'dimmed' : load.over ? 'red' : 'green'}>
                    {load.text}
                  </Text>
                </Table.Td>
              </Table.Tr>
            );
          })}
        </Table.Tbody>
      </Table>
    </Stack>
  );
}
