// "Horário": starts a run of the engine, shows its progress, stops it, and summarises the stored
// timetable with its conflicts and the lessons still to place. Every text and value comes from
// the core (the runPanel query and the run's bridge calls); this page only shows them and keeps
// the state of the run under way.
import {
  Alert,
  Badge,
  Box,
  Button,
  Group,
  Loader,
  Paper,
  Stack,
  Text,
  Title,
  Tooltip,
} from '@mantine/core';
import { notifications } from '@mantine/notifications';
import { IconAlertCircle, IconAlertTriangle } from '@tabler/icons-react';
import { useEffect, useRef, useState } from 'react';
import {
  failRun,
  finishRun,
  invoke,
  listen,
  query,
  startRun,
  useDocQuery,
  type RunNotice,
} from '../bridge';
import type { PageProps } from '../frame/pages';
import { PageHeader, confirmQuestion, notifyFailure } from '../pages/controls';

interface BadgeView {
  label: string;
  color: string;
  tooltip: string | null;
}

interface RunPanelView {
  open: boolean;
  title?: string;
  description?: string;
  hasTimetable?: boolean;
  runDisabled?: boolean;
  generateLabel?: string;
  recalcLabel?: string | null;
  recalcTooltip?: string;
  dataErrors?: { title: string; lines: string[]; button: string } | null;
  confirmKeepLocked?: string | null;
  confirmFresh?: string | null;
  summary?: {
    badges: BadgeView[];
    generated: string;
    outOfDate: string | null;
    findings: string[];
  } | null;
  missing?: {
    title: string;
    advice: string;
    reasons: string[];
    showMore: string | null;
    showLess: string;
  } | null;
  empty?: string | null;
}

type Progress = Record<string, unknown>;

const kElapsedTick = 500;

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function showNotice(notice: RunNotice): void {
  notifications.show({
    title: notice.title,
    message: <span style={{ whiteSpace: 'pre-line' }}>{notice.message}</span>,
    color: notice.color,
    autoClose: notice.stays ? false : undefined,
  });
}

function RunningBox(props: {
  progress: Progress;
  stopping: boolean;
  elapsedMs: number;
  onStop: () => void;
}) {
  const { progress, stopping, elapsedMs, onStop } = props;
  const lines = query<{ status: string; elapsed: string }>('runningLines', {
    progress,
    stopping,
    elapsedMs,
  });
  return (
    <Paper withBorder p="md" radius="md" mb="md" data-testid="run-running">
      <Group justify="space-between" wrap="nowrap">
        <Group wrap="nowrap">
          <Loader size="sm" />
          <div>
            <Text fw={500} data-testid="run-status">
              {lines.status}
            </Text>
            <Text size="sm" c="dimmed" data-testid="run-elapsed">
              {lines.elapsed}
            </Text>
          </div>
        </Group>
        <Button color="red" onClick={onStop} disabled={stopping}>
          Parar
        </Button>
      </Group>
    </Paper>
  );
}

function MissingBox({ missing }: { missing: NonNullable<RunPanelView['missing']> }) {
  const [showAll, setShowAll] = useState(false);
  const reasons = showAll ? missing.reasons : missing.reasons.slice(0, 1);
  return (
    <Paper withBorder p="md" radius="md" mb="md" data-testid="run-missing">
      <Title order={5} mb={4}>
        {missing.title}
      </Title>
      <Text size="sm" c="dimmed" mb="xs">
        {missing.advice}
      </Text>
      <Stack gap={2}>
        {reasons.map((reason, i) => (
          <Text key={i} size="sm">
            • {reason}
          </Text>
        ))}
      </Stack>
      {missing.showMore && (
        <Button variant="subtle" size="compact-sm" mt={4} onClick={() => setShowAll(!showAll)}>
          {showAll ? missing.showLess : missing.showMore}
        </Button>
      )}
    </Paper>
  );
}

export function RunPanel({ goTo }: PageProps) {
  const view = useDocQuery<RunPanelView>('runPanel', {}, { open: false });
  const [running, setRunning] = useState(false);
  const [stopping, setStopping] = useState(false);
  const [progress, setProgress] = useState<Progress>({});
  const [elapsedMs, setElapsedMs] = useState(0);
  const startedAt = useRef(0);
  const runningRef = useRef(false);

  useEffect(
    () =>
      listen('solver-progress', (line) => {
        if (!runningRef.current) return;
        setProgress((current) => query<Progress>('mergeProgress', { progress: current, line }));
      }),
    [],
  );

  useEffect(() => {
    if (!running) return undefined;
    const timer = window.setInterval(
      () => setElapsedMs(Date.now() - startedAt.current),
      kElapsedTick,
    );
    return () => window.clearInterval(timer);
  }, [running]);

  async function start(keepLocked: boolean) {
    if (view.hasTimetable) {
      const question = keepLocked ? view.confirmKeepLocked : view.confirmFresh;
      if (question && !confirmQuestion(question)) return;
    }
    let run;
    try {
      run = startRun(keepLocked);
    } catch (e) {
      notifyFailure('Erro no motor de cálculo', messageOf(e));
      return;
    }
    runningRef.current = true;
    setRunning(true);
    setStopping(false);
    setProgress({});
    setElapsedMs(0);
    startedAt.current = Date.now();
    let notice: RunNotice;
    try {
      const resultText = await invoke<string>('run_solver', { problem: run.problem });
      notice = finishRun(run.id, resultText);
    } catch (e) {
      notice = failRun(run.id, messageOf(e));
    } finally {
      runningRef.current = false;
      setRunning(false);
      setStopping(false);
    }
    showNotice(notice);
  }

  async function stop() {
    setStopping(true);
    try {
      await invoke('stop_solver');
    } catch (e) {
      notifyFailure('Parar', messageOf(e));
    }
  }

  if (!view.open) return null;
  const actions = running ? null : (
    <>
      {view.recalcLabel && (
        <Tooltip label={view.recalcTooltip}>
          <Button variant="light" disabled={view.runDisabled} onClick={() => void start(true)}>
            {view.recalcLabel}
          </Button>
        </Tooltip>
      )}
      <Button disabled={view.runDisabled} onClick={() => void start(false)}>
        {view.generateLabel}
      </Button>
    </>
  );

  return (
    <Box data-testid="run-panel">
      <PageHeader title={view.title ?? ''} description={view.description} actions={actions} />
      {!running && view.dataErrors && (
        <Alert
          color="red"
          title={view.dataErrors.title}
          icon={<IconAlertCircle />}
          mb="md"
          data-testid="run-data-errors"
        >
          <Stack gap={2}>
            {view.dataErrors.lines.map((line, i) => (
              <Text key={i} size="sm">
                {line}
              </Text>
            ))}
          </Stack>
          <Button
            size="compact-sm"
            variant="light"
            color="red"
            mt="xs"
            onClick={() => goTo('verificacao')}
          >
            {view.dataErrors.button}
          </Button>
        </Alert>
      )}
      {running && (
        <RunningBox
          progress={progress}
          stopping={stopping}
          elapsedMs={elapsedMs}
          onStop={() => void stop()}
        />
      )}
      {!running && view.summary && (
        <Paper withBorder p="md" radius="md" mb="md" data-testid="run-summary">
          <Group gap="xs" mb="xs">
            {view.summary.badges.map((b) =>
              b.tooltip ? (
                <Tooltip key={b.label} label={b.tooltip}>
                  <Badge color={b.color} variant="light">
                    {b.label}
                  </Badge>
                </Tooltip>
              ) : (
                <Badge key={b.label} color={b.color} variant="light">
                  {b.label}
                </Badge>
              ),
            )}
          </Group>
          <Text size="xs" c="dimmed" data-testid="run-generated">
            {view.summary.generated}
          </Text>
          {view.summary.outOfDate && (
            <Alert
              color="orange"
              icon={<IconAlertTriangle />}
              mt="xs"
              data-testid="run-out-of-date"
            >
              {view.summary.outOfDate}
            </Alert>
          )}
          {view.summary.findings.length > 0 && (
            <Stack gap={2} mt="xs">
              {view.summary.findings.map((finding, i) => (
                <Text key={i} size="sm" c="red">
                  • {finding}
                </Text>
              ))}
            </Stack>
          )}
        </Paper>
      )}
      {!running && view.missing && <MissingBox missing={view.missing} />}
      {!running && view.empty && (
        <Text c="dimmed" data-testid="run-empty">
          {view.empty}
        </Text>
      )}
      {/* The timetable board goes here. */}
    </Box>
  );
}
