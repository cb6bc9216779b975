// Start page until the welcome screen exists: shows that the core and the command layer answer,
// and lets a document text go through save_document and load_document.
import { useEffect, useState } from 'react';
import { Badge, Button, Group, Paper, Stack, Text, TextInput, Textarea, Title } from '@mantine/core';
import { notifications } from '@mantine/notifications';
import { invoke } from '../bridge';

export function PipelinePage({ coreVersion }: { coreVersion: string }) {
  const [backups, setBackups] = useState<string | null>(null);
  const [shellFailure, setShellFailure] = useState<string | null>(null);
  const [path, setPath] = useState('');
  const [content, setContent] = useState('');

  useEffect(() => {
    invoke<string>('backups_folder')
      .then(setBackups)
      .catch((e: Error) => setShellFailure(e.message));
  }, []);

  const fail = (title: string) => (e: Error) =>
    notifications.show({ title, message: e.message, color: 'red', autoClose: false });

  const save = () =>
    invoke('save_document', { path, content })
      .then(() => notifications.show({ title: 'Gravado', message: path, color: 'green' }))
      .catch(fail('Não foi possível gravar'));
  const open = () => invoke<string>('load_document', { path }).then(setContent).catch(fail('Não foi possível abrir'));

  return (
    <Stack maw={640} mx="auto" p="xl" gap="md">
      <Title order={1} c="#3d1c06">Calvara</Title>
      <Text c="#6b3e1e">Elaboração de horários escolares sem conflitos — da 1.ª à 12.ª classe.</Text>
      <Paper withBorder p="md">
        <Stack gap="xs">
          <Group>
            <Text fw={600}>Núcleo de cálculo</Text>
            <Badge color="green" data-testid="core-version">Versão {coreVersion}</Badge>
          </Group>
          <Group>
            <Text fw={600}>Comandos da janela</Text>
            {backups && <Badge color="green">A responder</Badge>}
            {shellFailure && <Badge color="red">{shellFailure}</Badge>}
          </Group>
          {backups && <Text size="sm" c="dimmed" data-testid="backups-folder">Cópias de segurança em {backups}</Text>}
        </Stack>
      </Paper>
      <Paper withBorder p="md">
        <Stack gap="xs">
          <Text fw={600}>Experimentar a gravação</Text>
          <TextInput label="Ficheiro" value={path} onChange={(e) => setPath(e.currentTarget.value)} data-testid="path" />
          <Textarea label="Conteúdo" autosize minRows={3} value={content} onChange={(e) => setContent(e.currentTarget.value)} data-testid="content" />
          <Group>
            <Button onClick={save} disabled={!path}>Gravar</Button>
            <Button variant="default" onClick={open} disabled={!path}>Abrir</Button>
          </Group>
        </Stack>
      </Paper>
    </Stack>
  );
}
