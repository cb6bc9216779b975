// After "Abrir ficheiro FET…": what of the file did not map onto the school, line by line, with
// "Gravar relatório…" to keep the report as a text file (the one calvara-cli import-fet writes).
import { Button, Group, Modal, ScrollArea, Stack, Table, Text } from '@mantine/core';
import { saveReport, type FetOpened } from '../bridge';
import { notify, notifyFailure } from '../controls';

export function FetReportDialog({ opened, onClose }: { opened: FetOpened; onClose: () => void }) {
  const stem = opened.fileName.replace(/\.fet$/i, '');
  const save = async () => {
    try {
      const path = await saveReport(`${stem}.relatorio-fet.txt`, opened.reportText);
      if (path) notify({ title: 'Relatório gravado', message: path, color: 'green' });
    } catch (e) {
      notifyFailure('Não foi possível gravar o relatório', e);
    }
  };
  return (
    <Modal opened onClose={onClose} size={900} title={`Importação de ${opened.fileName}`}>
      <Stack gap="sm">
        <Text size="sm">
          {opened.report.length === 0
            ? 'Tudo o que o ficheiro tem foi importado. A escola ainda não foi gravada.'
            : 'A escola foi criada e ainda não foi gravada. O que não foi importado ou foi mudado:'}
        </Text>
        {opened.report.length > 0 && (
          <ScrollArea.Autosize mah={420} type="auto" offsetScrollbars>
            <Table striped withTableBorder verticalSpacing={3} fz="sm" data-testid="fet-report">
              <Table.Tbody>
                {/* Each message says its own count ("19 × ConstraintMinDaysBetweenActivities…"). */}
                {opened.report.map((line, i) => (
                  <Table.Tr key={i}>
                    <Table.Td>{line.message}</Table.Td>
                  </Table.Tr>
                ))}
              </Table.Tbody>
            </Table>
          </ScrollArea.Autosize>
        )}
        <Group justify="flex-end">
          <Button variant="default" onClick={() => void save()}>
            Gravar relatório…
          </Button>
          <Button onClick={onClose}>Fechar</Button>
        </Group>
      </Stack>
    </Modal>
  );
}
