// Step 2 of the wizard: the curriculum template and the separation of classes by gender.
import { Checkbox, Radio, Select, Stack, Text } from '@mantine/core';
import type { WizardAnswers } from '../../bridge';
import type { StepProps } from './step';

const MZ_NOTE =
  'Inclui as disciplinas e o plano de estudos da 1.ª à 12.ª classe (Lei 18/2018): Ensino Primário ' +
  'segundo o PCEP 2020 e Ensino Secundário segundo o PCESG, com as secções A, B e C do 2.º ciclo. ' +
  'Pode alterar tudo depois. Os valores do secundário estão marcados como provisórios até ' +
  'confirmação com o plano em vigor.';
export function TemplateStep({ answers, view, change }: StepProps) {
  return (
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
  );
}
