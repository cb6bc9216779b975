// Step 3 of the wizard: the teaching days and the shifts with their start and periods.
import { Checkbox, Group, Stack, Text, TextInput } from '@mantine/core';
import { fieldLabel } from '../../bridge';
import type { StepProps } from './step';
import { WizardNumber } from './WizardNumber';

const SHIFTS_NOTE =
  'Tempos de 45 minutos, 5 minutos entre tempos e intervalo de 25 minutos depois do 3.º tempo. ' +
  'Pode ajustar tudo depois em "Calendário".';

export function DaysAndShiftsStep({ answers, view, change }: StepProps) {
  return (
    <Stack>
      <Text fw={600} size="sm">
        Dias lectivos
      </Text>
      <Group>
        {view.dayNames.map((name, i) => (
          <Checkbox
            key={name}
            label={name}
            checked={answers.days[i]}
            onChange={(e) => {
              const on = e.currentTarget.checked;
              change((a) => void (a.days[i] = on));
            }}
          />
        ))}
      </Group>
      <Text fw={600} size="sm" mt="sm">
        Turnos
      </Text>
      <Text size="sm" c="dimmed">
        {SHIFTS_NOTE}
      </Text>
      {answers.shifts.map((shift, i) => (
        <Group key={i} align="flex-start" wrap="nowrap" data-testid={`shift-row-${i}`}>
          <TextInput
            label={fieldLabel('wizard.shiftName')}
            w={180}
            value={shift.name}
            onChange={(e) => {
              const name = e.currentTarget.value;
              change((a) => void (a.shifts[i].name = name));
            }}
          />
          <TextInput
            label={fieldLabel('wizard.start')}
            w={110}
            data-testid={`shift-start-${i}`}
            value={shift.start}
            error={view.startInvalid[i] ? 'hh:mm' : undefined}
            onChange={(e) => {
              const start = e.currentTarget.value;
              change((a) => void (a.shifts[i].start = start));
            }}
          />
          <WizardNumber
            label={fieldLabel('wizard.periods')}
            field="periods"
            w={130}
            clampBehavior="none"
            value={shift.periods}
            onValue={(periods) => change((a) => void (a.shifts[i].periods = periods))}
          />
          <Text
            size="sm"
            mt={30}
            c={view.startInvalid[i] ? 'red' : undefined}
            data-testid={`shift-preview-${i}`}
          >
            {view.shiftPreviews[i]}
          </Text>
        </Group>
      ))}
    </Stack>
  );
}
