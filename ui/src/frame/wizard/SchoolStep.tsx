// Step 1 of the wizard: the school's name, locality and year.
import { Stack, TextInput } from '@mantine/core';
import type { StepProps } from './step';
import { WizardNumber } from './WizardNumber';

export function SchoolStep({ answers, view, change }: StepProps) {
  return (
    <Stack>
      <TextInput
        label="Nome da escola"
        required
        data-autofocus
        value={answers.name}
        error={view.nameError}
        onChange={(e) => {
          const name = e.currentTarget.value;
          change((a) => void (a.name = name));
        }}
      />
      <TextInput
        label="Localidade"
        value={answers.locality}
        onChange={(e) => {
          const locality = e.currentTarget.value;
          change((a) => void (a.locality = locality));
        }}
      />
      <WizardNumber
        label="Ano lectivo"
        field="year"
        min={2000}
        max={2100}
        clampBehavior="blur"
        value={answers.year}
        onValue={(year) => change((a) => void (a.year = year))}
      />
    </Stack>
  );
}
