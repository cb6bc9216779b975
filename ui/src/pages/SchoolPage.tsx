// "Escola": the school's identity, year, colours, logo, gender separation and the captions of the
// signature lines of printed timetables.
import { useState } from 'react';
import {
  Box,
  Button,
  Checkbox,
  Grid,
  Group,
  Image,
  Paper,
  Select,
  Stack,
  Text,
  Title,
} from '@mantine/core';
import {
  chooseLogo,
  fieldLabel,
  fieldRule,
  query,
  useDocQuery,
  useDocumentMember,
  type SchoolInfo,
} from '../bridge';
import { ColorCell, NumberCell, PageHeader, TextCell, edit, notifyFailure } from '../controls';

const setSchool = (field: keyof SchoolInfo, value: unknown) => edit('setSchool', { field, value });

function LogoBox({ logo }: { logo: string | null }) {
  const [choosing, setChoosing] = useState(false);
  const choose = async () => {
    setChoosing(true);
    try {
      const picked = await chooseLogo();
      if (picked !== null) setSchool('logo', picked);
    } catch (e) {
      notifyFailure(fieldLabel('school.logo'), e);
    } finally {
      setChoosing(false);
    }
  };
  return (
    <Paper withBorder p="md" radius="md" h="100%">
      <Title order={4} mb="sm">
        {fieldLabel('school.logo')}
      </Title>
      <Stack align="center" gap="sm">
        {logo ? (
          <Image
            src={logo}
            alt={fieldLabel('school.logo')}
            fit="contain"
            style={{ height: 140, width: 'auto', maxWidth: '100%' }}
          />
        ) : (
          <Group h={140} justify="center">
            <Text c="dimmed">Sem logótipo</Text>
          </Group>
        )}
        <Group gap="xs">
          <Button variant="light" loading={choosing} onClick={choose}>
            {logo ? 'Mudar imagem…' : 'Escolher imagem…'}
          </Button>
          {logo && (
            <Button color="red" variant="light" onClick={() => setSchool('logo', null)}>
              Retirar
            </Button>
          )}
        </Group>
      </Stack>
    </Paper>
  );
}

export function SchoolPage() {
  const school = useDocumentMember('school');
  const grades = useDocQuery('gradeChoices', {}, []);
  if (!school) return null;
  const separation = fieldRule('school.genderSeparation');
  return (
    <Box maw={980}>
      <PageHeader
        title="Escola"
        description="Identificação da escola, logótipo e cores usados nos horários impressos."
      />
      <Stack gap="md">
        <Grid gutter="md">
          <Grid.Col span={{ base: 12, sm: 7 }}>
            <Paper withBorder p="md" radius="md" h="100%">
              <Stack gap="sm">
                <TextCell
                  field="school.name"
                  withLabel
                  value={school.name}
                  onCommit={(v) => setSchool('name', v)}
                />
                <TextCell
                  field="school.locality"
                  withLabel
                  value={school.locality}
                  onCommit={(v) => setSchool('locality', v)}
                />
                <NumberCell
                  field="school.year"
                  withLabel
                  w={160}
                  value={school.year}
                  onCommit={(v) => setSchool('year', v)}
                />
                <Group grow>
                  <ColorCell
                    field="school.primaryColor"
                    withLabel
                    value={school.primaryColor}
                    onCommit={(v) => setSchool('primaryColor', v)}
                  />
                  <ColorCell
                    field="school.accentColor"
                    withLabel
                    value={school.accentColor}
                    onCommit={(v) => setSchool('accentColor', v)}
                  />
                </Group>
              </Stack>
            </Paper>
          </Grid.Col>
          <Grid.Col span={{ base: 12, sm: 5 }}>
            <LogoBox logo={school.logo} />
          </Grid.Col>
        </Grid>

        <Paper withBorder p="md" radius="md">
          <Title order={4} mb="sm">
            Turmas separadas por género
          </Title>
          <Checkbox
            label={separation.label}
            description={separation.description}
            checked={school.genderSeparation}
            onChange={(e) => setSchool('genderSeparation', e.currentTarget.checked)}
          />
          {school.genderSeparation && (
            <Select
              mt="sm"
              w={200}
              label={fieldLabel('school.genderSeparationFromGrade')}
              data={grades}
              value={String(school.genderSeparationFromGrade)}
              allowDeselect={false}
              onChange={(v) => v !== null && setSchool('genderSeparationFromGrade', Number(v))}
            />
          )}
        </Paper>

        <Paper withBorder p="md" radius="md">
          <Title order={4} mb="sm">
            Assinaturas nos horários impressos
          </Title>
          <Group grow>
            {query('signaturePlaceholders').map((placeholder, index) => (
              <TextCell
                key={index}
                field="school.signatures"
                aria-label={`${fieldLabel('school.signatures')} ${index + 1}`}
                placeholder={placeholder}
                value={school.signatures[index] ?? ''}
                onCommit={(value) => edit('setSignature', { index, value })}
              />
            ))}
          </Group>
        </Paper>
      </Stack>
    </Box>
  );
}
