// The welcome screen, shown while no school is open: new school, open a file, a school made from
// a FET file, the recent files.
import { useEffect, useState } from 'react';
import {
  Box,
  Button,
  Group,
  Image,
  Paper,
  SimpleGrid,
  Stack,
  Text,
  Title,
  UnstyledButton,
} from '@mantine/core';
import { IconFileImport, IconFilePlus, IconFolderOpen } from '@tabler/icons-react';
import { fileName, openFetFile, readRecent, type FetOpened } from '../bridge';
import { notifyFailure } from '../controls';
import { openChosenSchool, openSchoolAt } from './actions';
import { NewSchoolWizard } from './wizard/NewSchoolWizard';
import classes from './WelcomeScreen.module.css';

export function WelcomeScreen({
  version,
  onFetOpened,
}: {
  version: string;
  onFetOpened: (opened: FetOpened) => void;
}) {
  const [recent, setRecent] = useState<string[]>([]);
  const [wizardOpen, setWizardOpen] = useState(false);
  const reread = () => {
    readRecent().then(setRecent, () => setRecent([]));
  };
  useEffect(reread, []);

  // A recent file that failed to open may have left the list.
  const afterOpen = (opened: boolean) => {
    if (!opened) reread();
  };

  return (
    <Box className={classes.screen}>
      <Stack w={560} mx="auto" pt="10vh" pb="xl" gap="xl">
        <Group gap="md" wrap="nowrap" align="center">
          <Image src="/calvara.png" w={72} h={72} alt="" />
          <Stack gap={4}>
            <Title order={1} c="#3d1c06">
              Calvara
            </Title>
            <Text c="#6b3e1e">
              Elaboração de horários escolares sem conflitos — da 1.ª à 12.ª classe.
            </Text>
          </Stack>
        </Group>
        <SimpleGrid cols={2} spacing="md">
          <Button
            size="lg"
            leftSection={<IconFilePlus size={22} />}
            onClick={() => setWizardOpen(true)}
          >
            Nova escola
          </Button>
          <Button
            size="lg"
            variant="default"
            leftSection={<IconFolderOpen size={22} />}
            onClick={() => void openChosenSchool().then(afterOpen)}
          >
            Abrir…
          </Button>
        </SimpleGrid>
        <Button
          variant="subtle"
          leftSection={<IconFileImport size={18} />}
          onClick={() =>
            void openFetFile().then(
              (opened) => opened && onFetOpened(opened),
              (e) => notifyFailure('Não foi possível abrir o ficheiro FET', e),
            )
          }
        >
          Abrir ficheiro FET…
        </Button>
        {recent.length > 0 && (
          <Paper withBorder p="md" radius="md" data-testid="recent">
            <Text fw={700} mb="xs">
              Recentes
            </Text>
            <Stack gap={2}>
              {recent.map((path) => (
                <UnstyledButton
                  key={path}
                  className={classes.recent}
                  onClick={() => void openSchoolAt(path).then(afterOpen)}
                >
                  <Text fw={700} size="sm">
                    {fileName(path)}
                  </Text>
                  <Text size="xs" c="dimmed" truncate="end">
                    {path}
                  </Text>
                </UnstyledButton>
              ))}
            </Stack>
          </Paper>
        )}
      </Stack>
      <Text className={classes.version} size="sm" c="#6b3e1e">
        Versão {version}
      </Text>
      <NewSchoolWizard opened={wizardOpen} onClose={() => setWizardOpen(false)} />
    </Box>
  );
}
