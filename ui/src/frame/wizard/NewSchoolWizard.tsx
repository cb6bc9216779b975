// The "Nova escola" wizard: four steps of answers; everything it shows about them (errors,
// previews, loads, the create button's label) is the core's view of the answers.
import { useEffect, useMemo, useState } from 'react';
import { Button, Group, Modal, Stepper } from '@mantine/core';
import { openNewSchool, wizardDefaults, wizardView, type WizardAnswers } from '../../bridge';
import { notifyFailure } from '../../controls';
import { ClassesStep } from './ClassesStep';
import { DaysAndShiftsStep } from './DaysAndShiftsStep';
import { SchoolStep } from './SchoolStep';
import { TemplateStep } from './TemplateStep';

const STEPS = [
  { label: 'Escola', component: SchoolStep },
  { label: 'Modelo', component: TemplateStep },
  { label: 'Dias e turnos', component: DaysAndShiftsStep },
  { label: 'Turmas', component: ClassesStep },
];
const LAST_STEP = STEPS.length - 1;

interface Props {
  opened: boolean;
  onClose: () => void;
}

export function NewSchoolWizard({ opened, onClose }: Props) {
  const [answers, setAnswers] = useState<WizardAnswers>(() =>
    wizardDefaults(new Date().getFullYear()),
  );
  const [step, setStep] = useState(0);
  const view = useMemo(() => wizardView(answers), [answers]);

  // Each opening starts from the defaults.
  useEffect(() => {
    if (!opened) return;
    setAnswers(wizardDefaults(new Date().getFullYear()));
    setStep(0);
  }, [opened]);

  const change = (edit: (a: WizardAnswers) => void) =>
    setAnswers((previous) => {
      const next = structuredClone(previous);
      edit(next);
      return next;
    });

  const nextDisabled =
    (step === 0 && view.nameError !== null) || (step === 2 && !view.daysAndShiftsReady);

  const create = () => {
    try {
      openNewSchool(answers);
      onClose();
    } catch (error) {
      notifyFailure('Não foi possível criar a escola', error);
    }
  };

  const Step = STEPS[step].component;

  return (
    <Modal
      opened={opened}
      onClose={onClose}
      title="Nova escola"
      size={820}
      closeOnClickOutside={false}
      closeOnEscape={false}
      withCloseButton={false}
    >
      <Stepper
        active={step}
        onStepClick={(s) => s < step && setStep(s)}
        allowNextStepsSelect={false}
        size="sm"
        mb="lg"
      >
        {STEPS.map(({ label }) => (
          <Stepper.Step key={label} label={label} />
        ))}
      </Stepper>

      <Step answers={answers} view={view} change={change} />

      <Group justify="space-between" mt="xl">
        {step === 0 ? (
          <Button variant="default" onClick={onClose}>
            Cancelar
          </Button>
        ) : (
          <Button variant="default" onClick={() => setStep(step - 1)}>
            Anterior
          </Button>
        )}
        {step < LAST_STEP ? (
          <Button disabled={nextDisabled} onClick={() => setStep(step + 1)}>
            Seguinte
          </Button>
        ) : (
          <Button onClick={create}>{view.createLabel}</Button>
        )}
      </Group>
    </Modal>
  );
}
