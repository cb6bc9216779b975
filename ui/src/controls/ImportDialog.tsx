// "Importar…" and "Exportar lista" of the data pages. The dialog shows the sheet to read (the
// first by default), the header row and the field of each column (guessed by the core,
// changeable), and a preview of every row: what it becomes, or why it is left out. "Importar N
// linhas" adds the good rows as one edit, which Ctrl+Z undoes.
import { useMemo, useState } from 'react';
import { Button, Group, Modal, ScrollArea, Select, Stack, Table, Text } from '@mantine/core';
import { IconDownload, IconUpload } from '@tabler/icons-react';
import {
  exportList,
  pickSheetsToImport,
  query,
  type ImportedSheets,
  type ImportKind,
} from '../bridge';
import { edit, notify, notifyFailure } from './feedback';

// The header row is looked for among the first rows, as the core guesses it.
const HEADER_CHOICES = 20;
const NONE = '';

const NOUNS: Record<ImportKind, { list: string; imported: string }> = {
  professores: { list: 'Professores', imported: 'professor(es) importado(s)' },
  turmas: { list: 'Turmas', imported: 'turma(s) importada(s)' },
  disciplinas: { list: 'Disciplinas', imported: 'disciplina(s) importada(s)' },
  atribuicoes: { list: 'Atribuições', imported: 'atribuição(ões) importada(s)' },
};

function columnName(c: number): string {
  let out = '';
  for (let n = c + 1; n > 0; n = Math.floor((n - 1) / 26)) {
    out = String.fromCharCode(65 + ((n - 1) % 26)) + out;
  }
  return out;
}

function ImportDialog({
  kind,
  file,
  onClose,
}: {
  kind: ImportKind;
  file: ImportedSheets;
  onClose: () => void;
}) {
  const [sheetIndex, setSheetIndex] = useState(0);
  const rows = useMemo(() => file.sheets[sheetIndex]?.rows ?? [], [file, sheetIndex]);
  const guess = useMemo(() => query('importGuess', { kind, rows }), [kind, rows]);
  const [chosen, setChosen] = useState<{ headerRow: number; columns: string[] } | null>(null);
  const headerRow = chosen?.headerRow ?? guess.headerRow;
  const columns = chosen?.columns ?? guess.columns;
  const preview = useMemo(
    () => query('importPreview', { kind, rows, headerRow, columns }),
    [kind, rows, headerRow, columns],
  );
  const headings = rows[headerRow] ?? [];
  const fieldChoices = [
    { value: NONE, label: '— não importar —' },
    ...guess.fields.map((f) => ({ value: f.key, label: f.label })),
  ];
  const shown = guess.fields.map((f, i) => ({ ...f, i })).filter((f) => columns.includes(f.key));
  const left = preview.rows.length - preview.imported;

  const setField = (column: number, key: string) => {
    const next = headings.map((_, c) => columns[c] ?? NONE);
    // A field goes to one column only.
    for (let c = 0; c < next.length; ++c) if (key !== NONE && next[c] === key) next[c] = NONE;
    next[column] = key;
    setChosen({ headerRow, columns: next });
  };
  const importRows = () => {
    const done = edit('importRows', { kind, rows, headerRow, columns }, 'Importação recusada');
    if (!done) return;
    notify({
      title: `Importar ${NOUNS[kind].list.toLowerCase()}`,
      message:
        `${done.answer ?? 0} ${NOUNS[kind].imported}.` +
        (left > 0 ? ` ${left} linha(s) com problemas ficaram de fora.` : ''),
      color: 'green',
    });
    onClose();
  };

  return (
    <Modal
      opened
      onClose={onClose}
      size={1120}
      title={`Importar ${NOUNS[kind].list.toLowerCase()} — ${file.fileName}`}
    >
      <Stack gap="sm">
        <Group gap="md" align="flex-end">
          <Select
            label="Folha"
            w={220}
            allowDeselect={false}
            data={file.sheets.map((s, i) => ({ value: String(i), label: s.name }))}
            value={String(sheetIndex)}
            onChange={(v) => {
              setSheetIndex(Number(v ?? 0));
              setChosen(null);
            }}
          />
          <Select
            label="Linha dos títulos"
            w={160}
            allowDeselect={false}
            data={rows
              .slice(0, HEADER_CHOICES)
              .map((_, r) => ({ value: String(r), label: `Linha ${r + 1}` }))}
            value={String(headerRow)}
            onChange={(v) => {
              // The columns guessed from the chosen row's headings.
              const r = Number(v ?? 0);
              const below = query('importGuess', { kind, rows: rows.slice(r) });
              setChosen({ headerRow: r, columns: below.headerRow === 0 ? below.columns : [] });
            }}
          />
        </Group>
        <div>
          <Text size="sm" fw={600} mb={4}>
            Colunas
          </Text>
          <ScrollArea type="auto" offsetScrollbars>
            <Group gap="xs" wrap="nowrap" align="flex-start">
              {headings.map((heading, c) => (
                <Select
                  key={c}
                  w={170}
                  size="xs"
                  allowDeselect={false}
                  label={`${columnName(c)} · ${heading || '(sem título)'}`}
                  aria-label={`Campo da coluna ${columnName(c)}`}
                  data={fieldChoices}
                  value={columns[c] ?? NONE}
                  onChange={(v) => setField(c, v ?? NONE)}
                />
              ))}
            </Group>
          </ScrollArea>
        </div>
        <div>
          <Text size="sm" fw={600} mb={4}>
            Pré-visualização: {preview.imported} de {preview.rows.length} linha(s) a importar
            {left > 0 ? `, ${left} com problemas (ficam de fora)` : ''}
          </Text>
          <ScrollArea.Autosize mah={330} type="auto" offsetScrollbars>
            <Table striped withTableBorder verticalSpacing={3} fz="sm" data-testid="import-preview">
              <Table.Thead>
                <Table.Tr>
                  <Table.Th>Linha</Table.Th>
                  {shown.map((f) => (
                    <Table.Th key={f.key}>{f.label}</Table.Th>
                  ))}
                  <Table.Th>Problema</Table.Th>
                </Table.Tr>
              </Table.Thead>
              <Table.Tbody>
                {preview.rows.map((row) => (
                  <Table.Tr key={row.line} c={row.problem ? 'red.8' : undefined}>
                    <Table.Td>{row.line}</Table.Td>
                    {shown.map((f) => (
                      <Table.Td key={f.key} style={{ whiteSpace: 'nowrap' }}>
                        {row.values[f.i]}
                      </Table.Td>
                    ))}
                    <Table.Td miw={320}>{row.problem}</Table.Td>
                  </Table.Tr>
                ))}
              </Table.Tbody>
            </Table>
          </ScrollArea.Autosize>
        </div>
        <Group justify="flex-end">
          <Button variant="default" onClick={onClose}>
            Cancelar
          </Button>
          <Button disabled={preview.imported === 0} onClick={importRows}>
            Importar {preview.imported} linhas
          </Button>
        </Group>
      </Stack>
    </Modal>
  );
}

/** "Importar…" and "Exportar lista" for a page's header, with the dialog they open. */
export function ListFileButtons({ kind }: { kind: ImportKind }) {
  const [file, setFile] = useState<ImportedSheets | null>(null);
  const pick = async () => {
    try {
      const picked = await pickSheetsToImport();
      if (picked && picked.sheets.length === 0) {
        notify({ title: 'Importar', message: 'O ficheiro não tem folhas.', color: 'yellow' });
      } else if (picked) {
        setFile(picked);
      }
    } catch (e) {
      notifyFailure('Não foi possível importar', e);
    }
  };
  const save = async () => {
    try {
      const path = await exportList(kind, `${NOUNS[kind].list}.xlsx`);
      if (path) notify({ title: 'Lista exportada', message: path, color: 'green' });
    } catch (e) {
      notifyFailure('Não foi possível exportar a lista', e);
    }
  };
  return (
    <>
      <Button variant="default" leftSection={<IconUpload size={16} />} onClick={pick}>
        Importar…
      </Button>
      <Button variant="default" leftSection={<IconDownload size={16} />} onClick={save}>
        Exportar lista
      </Button>
      {file && <ImportDialog kind={kind} file={file} onClose={() => setFile(null)} />}
    </>
  );
}
