// Step 1 of the wizard: the school's name, locality and year.
import { Stack, TextInput } from '@mantine/core';
import { fieldLabel } from '../../bridge';
import type { StepProps } from './step';
import { WizardNumber } from './WizardNumber';

export function SchoolStep({ answers, view, change }: StepProps) {
  return (
    <Stack>
      <TextInput
        label={fieldLabel('wizard.name')}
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
        label={fieldLabel('wizard.locality')}
        value={answers.locality}
        onChange={(e) => {
          const locality = e.currentTarget.value;
          change((a) => void (a.locality = locality));
        }}
      />
      <WizardNumber
        label={fieldLabel('wizard.year')}
        field="year"
        clampBehavior="blur"
        value={answers.year}
        onValue={(year) => change((a) => void (a.year = year))}
      />
    </Stack>
  );
}
