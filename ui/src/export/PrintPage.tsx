// "Impressão": what to print, how it should look, a preview inside the page, and the saved PDF or
// workbook. Everything shown (warnings, choices, counts, disabled states, file names, whether the
// preview is stale) is the core's view of the choice; the files are rendered and written by the
// shell, so the page stays usable while they are made.
import { useEffect, useRef, useState } from 'react';
import {
  Alert,
  Badge,
  Box,
  Button,
  Checkbox,
  Group,
  Loader,
  Paper,
  SegmentedControl,
  SimpleGrid,
  Stack,
  Text,
  Title,
  UnstyledButton,
} from '@mantine/core';
import {
  openExport,
  pickExportPath,
  previewExport,
  printExport,
  query,
  readPrintOptions,
  saveExport,
  useDocQuery,
  writePrintOptions,
  type ExportFormat,
  type ExportSelection,
  type PrintOptions,
  type PrintPageView,
} from '../bridge';
import { PageHeader, notify, notifyFailure } from '../controls';
import { PrintChoices, type ChangeSelection } from './PrintChoices';

type Busy = 'preview' | 'print' | ExportFormat | null;
interface Preview {
  url: string;
  key: string;
}

function Section(props: { title: string; children: React.ReactNode }) {
  return (
    <Paper withBorder p="md" radius="md">
      <Title order={4} mb="sm" c="#3d1c06">
        {props.title}
      </Title>
      {props.children}
    </Paper>
  );
}

function KindCards(props: { view: PrintPageView; kind: string; onChoose: (kind: string) => void }) {
  return (
    <SimpleGrid cols={{ base: 2, md: 4 }} spacing="sm">
      {props.view.kinds.map((k) => {
        const chosen = k.value === props.kind;
        return (
          <UnstyledButton
            key={k.value}
            onClick={() => props.onChoose(k.value)}
            aria-pressed={chosen}
            data-testid={`kind-${k.value}`}
            p="sm"
            style={{
              borderRadius: 8,
              border: chosen ? '2px solid #6b3e1e' : '1px solid #ddd',
              background: chosen ? '#f8f0e3' : undefined,
              margin: chosen ? 0 : 1,
            }}
          >
            <Text fw={600} size="sm">
              {k.label}
            </Text>
            <Text size="xs" c="dimmed">
              {k.hint}
            </Text>
          </UnstyledButton>
        );
      })}
    </SimpleGrid>
  );
}

function Aspect(props: {
  view: PrintPageView;
  options: PrintOptions;
  onChange: (change: PrintOptions) => void;
}) {
  const { view, options, onChange } = props;
  return (
    <Stack gap="sm">
      <Group gap="xl" align="flex-end">
        <div>
          <Text size="sm" fw={500} mb={4}>
            Cores
          </Text>
          <SegmentedControl
            data={[
              { value: 'color', label: 'A cores' },
              { value: 'bw', label: 'Preto e branco' },
            ]}
            value={options.color === false ? 'bw' : 'color'}
            onChange={(v) => onChange({ color: v === 'color' })}
          />
        </div>
        {view.teacherLabel && (
          <div>
            <Text size="sm" fw={500} mb={4}>
              Professor nos horários
            </Text>
            <SegmentedControl
              data={[
                { value: 'name', label: 'Nome' },
                { value: 'code', label: 'Código' },
                { value: 'none', label: 'Não mostrar' },
              ]}
              value={options.teacherLabel ?? 'name'}
              onChange={(v) => onChange({ teacherLabel: v as PrintOptions['teacherLabel'] })}
            />
          </div>
        )}
        <div>
          <Text size="sm" fw={500} mb={4}>
            Papel
          </Text>
          <SegmentedControl
            data={[
              { value: 'auto', label: 'Automático' },
              { value: 'A4', label: 'A4' },
              { value: 'A3', label: 'A3' },
            ]}
            value={options.paper ?? 'auto'}
            onChange={(v) => onChange({ paper: v === 'auto' ? null : (v as 'A4' | 'A3') })}
          />
        </div>
        <div>
          <Text size="sm" fw={500} mb={4}>
            Orientação
          </Text>
          <SegmentedControl
            data={[
              { value: 'auto', label: 'Automática' },
              { value: 'portrait', label: 'Vertical' },
              { value: 'landscape', label: 'Horizontal' },
            ]}
            value={options.orientation ?? 'auto'}
            onChange={(v) =>
              onChange({
                orientation: v === 'auto' ? null : (v as 'landscape' | 'portrait'),
              })
            }
          />
        </div>
        <div>
          <Text size="sm" fw={500} mb={4}>
            Assinaturas
          </Text>
          <Checkbox
            label={view.signatures.label}
            disabled={!view.signatures.enabled}
            checked={view.signatures.checked}
            onChange={(e) => onChange({ signatures: e.currentTarget.checked })}
            py={6}
          />
        </div>
      </Group>
      <Text size="xs" c="dimmed">
        Automático: A4 deitado para turmas, professores e salas; A3 deitado para o quadro geral; A4
        ao alto para a distribuição de serviço.
      </Text>
    </Stack>
  );
}

export function PrintPage() {
  const [selection, setSelection] = useState<ExportSelection>(() => query('defaultPrintSelection'));
  const [options, setOptions] = useState<PrintOptions>(readPrintOptions);
  const [busy, setBusy] = useState<Busy>(null);
  const [preview, setPreview] = useState<Preview | null>(null);
  const [printed, setPrinted] = useState<string | null>(null);
  const warnings = useDocQuery('printWarnings', {}, []);
  const view = useDocQuery(
    'printPage',
    { selection, options, previewKey: preview?.key ?? null },
    null,
  );

  // A preview still being made when the page was left is never shown (the shell keeps only the
  // latest, and lets it go when the next is made).
  const left = useRef(false);
  useEffect(() => {
    left.current = false;
    return () => {
      left.current = true;
    };
  }, []);
  const show = (url: string, key: string) => {
    if (!left.current) setPreview({ url, key });
  };
  // A new preview lies below the fold of a laptop's window: bring it up, the buttons still in
  // sight above it.
  const viewer = useRef<HTMLDivElement>(null);
  useEffect(() => viewer.current?.scrollIntoView({ block: 'end' }), [preview?.url]);

  if (!view) return null;

  const change: ChangeSelection = (field, value) =>
    setSelection(query('changePrintSelection', { selection, field, value }));
  const changeOptions = (changed: PrintOptions) => {
    const next = { ...options, ...changed };
    setOptions(next);
    writePrintOptions(next);
  };

  const run = async (action: Exclude<Busy, null>) => {
    if (busy || view.sheets === 0) return;
    setBusy(action);
    try {
      if (action === 'preview') {
        const key = view.key;
        show(await previewExport(selection, options), key);
        return;
      }
      if (action === 'print') {
        setPrinted(null);
        const printer = await printExport(selection, options, view.fileNames.pdf, (done, total) =>
          setPrinted(`A enviar para a impressora: página ${done} de ${total}…`),
        );
        if (printer !== null) {
          notify({
            title: 'Enviado para a impressora',
            message: printer,
            color: 'green',
            closeAfter: 10,
          });
        }
        return;
      }
      const path = await pickExportPath(action, view.fileNames[action]);
      if (path === null) return;
      await saveExport(path, action, selection, options);
      notify({
        title: action === 'pdf' ? 'PDF guardado' : 'Excel guardado',
        message: path,
        color: 'green',
        closeAfter: 10,
        action: {
          label: 'Abrir',
          onClick: () => openExport(path).catch((e: unknown) => notifyFailure('Abrir', e)),
        },
      });
    } catch (e) {
      notifyFailure(
        action === 'print' ? 'Não foi possível imprimir' : 'Não foi possível gerar o ficheiro',
        e,
      );
    } finally {
      setBusy(null);
    }
  };

  const disabled = view.sheets === 0 || busy !== null;
  return (
    <Box p="lg" maw={1400}>
      <PageHeader
        title="Impressão"
        description="Horários prontos a imprimir em PDF ou a abrir no Excel, com o logótipo, as cores e as assinaturas da escola (definidos na página Escola)."
      />
      <Stack gap="md">
        {warnings.map((w) => (
          <Alert key={w.text} color={w.color} variant="light" data-testid="print-warning">
            {w.text}
          </Alert>
        ))}
        <Section title="1. O que imprimir">
          <KindCards view={view} kind={selection.kind} onChoose={(k) => change('kind', k)} />
        </Section>
        <Section title="2. Escolha">
          <PrintChoices selection={selection} choices={view.choices} onChange={change} />
        </Section>
        <Section title="3. Aspecto">
          <Aspect view={view} options={options} onChange={changeOptions} />
        </Section>
        <Section title="4. Gerar">
          <Group gap="sm">
            {view.badge !== null ? (
              <Badge size="lg" variant="light" data-testid="sheet-count">
                {view.badge}
              </Badge>
            ) : (
              <Text size="sm" c="dimmed" data-testid="sheet-count">
                {view.missing}
              </Text>
            )}
            <Button
              onClick={() => void run('preview')}
              disabled={disabled}
              loading={busy === 'preview'}
            >
              Pré-visualizar
            </Button>
            <Button
              variant="light"
              onClick={() => void run('pdf')}
              disabled={disabled}
              loading={busy === 'pdf'}
            >
              Guardar PDF…
            </Button>
            <Button
              variant="light"
              onClick={() => void run('print')}
              disabled={disabled}
              loading={busy === 'print'}
            >
              Imprimir…
            </Button>
            <Button
              variant="light"
              onClick={() => void run('xlsx')}
              disabled={disabled}
              loading={busy === 'xlsx'}
            >
              Exportar Excel…
            </Button>
          </Group>
          {view.incomplete && (
            <Text size="sm" c="dimmed" mt="xs">
              {view.incomplete}
            </Text>
          )}
          {busy === 'print' && printed && (
            <Group gap="xs" mt="sm" data-testid="print-progress">
              <Loader size="xs" />
              <Text size="sm">{printed}</Text>
            </Group>
          )}
          {busy === 'preview' && (
            <Group gap="xs" mt="sm">
              <Loader size="xs" />
              <Text size="sm">A preparar a pré-visualização…</Text>
            </Group>
          )}
          {preview && (
            <Box mt="sm" ref={viewer}>
              {view.stale && (
                <Text size="sm" c="orange.8" mb={4} data-testid="preview-stale">
                  A pré-visualização não corresponde às últimas escolhas: carregue de novo em
                  Pré-visualizar.
                </Text>
              )}
              <iframe
                title="Pré-visualização"
                src={preview.url}
                data-testid="print-preview"
                style={{
                  display: 'block',
                  width: '100%',
                  height: '78vh',
                  border: '1px solid #ddd',
                  borderRadius: 6,
                }}
              />
            </Box>
          )}
        </Section>
      </Stack>
    </Box>
  );
}
