// The "Nova escola" wizard: four steps of answers; everything it shows about them (errors,
// previews, loads, the create button's label) is the core's view of the answers.
import { useEffect, useMemo, useRef, useState } from 'react';
import {
  Button,
  Checkbox,
  Group,
  Modal,
  NumberInput,
  type NumberInputProps,
  Radio,
  Select,
  Stack,
  Stepper,
  Table,
  Text,
  TextInput,
} from '@mantine/core';
import {
  openNewSchool,
  wizardDefaults,
  wizardEntry,
  wizardView,
  type WizardAnswers,
  type WizardNumberField,
} from '../bridge';
import { notifyFailure } from '../controls';

const STEPS = ['Escola', 'Modelo', 'Dias e turnos', 'Turmas'];
const LAST_STEP = STEPS.length - 1;

const MZ_NOTE =
  'Inclui as disciplinas e o plano de estudos da 1.ª à 12.ª classe (Lei 18/2018): Ensino Primário ' +
  'segundo o PCEP 2020 e Ensino Secundário segundo o PCESG, com as secções A, B e C do 2.º ciclo. ' +
  'Pode alterar tudo depois. Os valores do secundário estão marcados como provisórios até ' +
  'confirmação com o plano em vigor.';
const SHIFTS_NOTE =
  'Tempos de 45 minutos, 5 minutos entre tempos e intervalo de 25 minutos depois do 3.º tempo. ' +
  'Pode ajustar tudo depois em "Calendário".';

// A number entry of the wizard: it shows what is typed while the focus is in it, keeps the
// value the core's rule gives for that text, and shows that value once the focus leaves.
function WizardNumber({
  field,
  value,
  onValue,
  ...rest
}: { field: WizardNumberField; value: number; onValue: (value: number) => void } & Omit<
  NumberInputProps,
  'value' | 'onChange' | 'onBlur'
>) {
  const [text, setText] = useState<string | number>(value);
  const kept = useRef(value);
  kept.current = value;
  return (
    <NumberInput
      {...rest}
      allowDecimal={false}
      allowNegative={false}
      value={text}
      onChange={(typed) => {
        setText(typed);
        kept.current = wizardEntry(field, String(typed), kept.current);
        onValue(kept.current);
      }}
      onBlur={() => setText(kept.current)}
    />
  );
}

interface Props {
  opened: boolean;
  onClose: () => void;
  onCreated: () => void;
}

export function NewSchoolWizard({ opened, onClose, onCreated }: Props) {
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
      onCreated();
    } catch (error) {
      notifyFailure('Não foi possível criar a escola', error);
    }
  };

  const shiftOptions = answers.shifts.map((s, i) => ({ value: String(i), label: s.name }));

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
        {STEPS.map((label) => (
          <Stepper.Step key={label} label={label} />
        ))}
      </Stepper>

      {step === 0 && (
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
      )}

      {step === 1 && (
        <Stack>
          <Radio.Group
            value={answers.template}
            onChange={(v) => change((a) => void (a.template = v as WizardAnswers['template']))}
          >
            <Stack gap="xs">
              <Radio value="MZ" label="Moçambique — Sistema Nacional de Educação" />
              <Radio value="blank" label="Em branco" />
            </Stack>
          </Radio.Group>
          {answers.template === 'MZ' && (
            <Text size="sm" c="dimmed">
              {MZ_NOTE}
            </Text>
          )}
          <Checkbox
            label="Turmas separadas por género (Masculino / Feminino)"
            description="Para escolas que separam rapazes e raparigas. As turmas abrangidas são criadas em pares."
            checked={answers.genderSeparation}
            onChange={(e) => {
              const on = e.currentTarget.checked;
              change((a) => void (a.genderSeparation = on));
            }}
          />
          {answers.genderSeparation && (
            <Select
              label="Separar a partir da"
              w={220}
              allowDeselect={false}
              data={view.gradeLabels.map((label, i) => ({ value: String(i + 1), label }))}
              value={String(answers.genderSeparationFromGrade)}
              onChange={(v) => v && change((a) => void (a.genderSeparationFromGrade = Number(v)))}
            />
          )}
        </Stack>
      )}

      {step === 2 && (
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
                label="Nome"
                w={180}
                value={shift.name}
                onChange={(e) => {
                  const name = e.currentTarget.value;
                  change((a) => void (a.shifts[i].name = name));
                }}
              />
              <TextInput
                label="Início"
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
                label="N.º de tempos"
                field="periods"
                w={130}
                min={1}
                max={10}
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
      )}

      {step === 3 && (
        <Stack>
          <Text size="sm">{view.classesNote}</Text>
          <Table withTableBorder striped verticalSpacing={4}>
            <Table.Thead>
              <Table.Tr>
                <Table.Th>Classe</Table.Th>
                <Table.Th>N.º de turmas</Table.Th>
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
                            min={0}
                            max={9}
                            clampBehavior="none"
                            leftSection={mark || undefined}
                            aria-label={
                              mark ? `${view.gradeLabels[g]} ${mark}` : view.gradeLabels[g]
                            }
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
                        onChange={(v) =>
                          v && change((a) => void (a.grades[g].shiftRow = Number(v)))
                        }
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
      )}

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
