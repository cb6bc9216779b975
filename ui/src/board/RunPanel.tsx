// "Horário": starts a run of the engine, shows its progress, stops it, and summarises the stored
// timetable with its conflicts and the lessons still to place. Every text and value comes from
// the core (the runPanel query) and the run from the bridge, which keeps it whichever page is
// shown; this page only shows them.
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
import { IconAlertCircle, IconAlertTriangle } from '@tabler/icons-react';
import { useEffect, useState } from 'react';
import {
  query,
  runSolver,
  stopSolver,
  useDocQuery,
  useRunState,
  type RunMode,
  type RunPanelView,
  type RunState,
} from '../bridge';
import { PageHeader, confirmQuestion, notify, notifyFailure, type PageProps } from '../controls';
import { Board } from './Board';

const NO_SCHOOL: RunPanelView = { open: false };

function RunningBox({ run, onStop }: { run: RunState; onStop: () => void }) {
  const lines = query('runningLines', {
    progress: run.progress,
    stopping: run.stopping,
    elapsedMs: run.elapsedMs,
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
        <Button color="red" onClick={onStop} disabled={run.stopping}>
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

function ChangesBox({ changes }: { changes: NonNullable<RunPanelView['changes']> }) {
  const [showAll, setShowAll] = useState(false);
  const items = showAll ? changes.items : changes.items.slice(0, changes.shown);
  return (
    <Paper withBorder p="md" radius="md" mb="md" data-testid="run-changes">
      <Title order={5} mb="xs">
        {changes.title}
      </Title>
      <Stack gap={2}>
        {items.map((item, i) => (
          <Text key={i} size="sm" data-testid="run-change">
            <b>{item.lesson}</b>: {item.from} → {item.to}
          </Text>
        ))}
      </Stack>
      {changes.showMore && (
        <Button variant="subtle" size="compact-sm" mt={4} onClick={() => setShowAll(!showAll)}>
          {showAll ? changes.showLess : changes.showMore}
        </Button>
      )}
    </Paper>
  );
}

// The run itself lives in the bridge: leaving the page and coming back shows it as it goes on.
async function start(view: RunPanelView, mode: RunMode) {
  if (view.hasTimetable) {
    const question =
      mode === 'keepLocked' ? view.confirmKeepLocked : mode === 'fresh' ? view.confirmFresh : null;
    if (question && !confirmQuestion(question)) return;
  }
  const notice = await runSolver(mode);
  if (notice) notify(notice);
}

function stop() {
  stopSolver().catch((error: unknown) => notifyFailure('Parar', error));
}

// True once the window is idle after `when` became true (and while it stays so).
function useIdleAfter(when: boolean): boolean {
  const [idle, setIdle] = useState(false);
  useEffect(() => {
    if (!when) {
      setIdle(false);
      return;
    }
    const id = requestIdleCallback(() => setIdle(true));
    return () => cancelIdleCallback(id);
  }, [when]);
  return when && idle;
}

export function RunPanel({ goTo }: PageProps) {
  const view = useDocQuery('runPanel', {}, NO_SCHOOL);
  const run = useRunState();
  const running = run.running;
  // The board is drawn, hidden, once the first run is under way, so that its result need not
  // build it from nothing.
  const drawBoard = useIdleAfter(running) || !!view.hasTimetable;

  if (!view.open) return null;
  const actions = running ? null : (
    <>
      {view.recalcLabel && (
        <Tooltip label={view.recalcTooltip}>
          <Button
            variant="light"
            disabled={view.runDisabled}
            onClick={() => void start(view, 'keepLocked')}
          >
            {view.recalcLabel}
          </Button>
        </Tooltip>
      )}
      {view.adjustLabel && (
        <Tooltip label={view.adjustTooltip} multiline w={300}>
          <Button
            variant="light"
            disabled={view.runDisabled}
            onClick={() => void start(view, 'fewestMoves')}
          >
            {view.adjustLabel}
          </Button>
        </Tooltip>
      )}
      <Button disabled={view.runDisabled} onClick={() => void start(view, 'fresh')}>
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
      {running && <RunningBox run={run} onStop={stop} />}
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
          {view.changes && (
            <Text size="sm" fw={500} mt="xs" data-testid="run-moves">
              {view.changes.summary}
            </Text>
          )}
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
      {!running && view.changes && <ChangesBox changes={view.changes} />}
      {!running && view.empty && (
        <Text c="dimmed" data-testid="run-empty">
          {view.empty}
        </Text>
      )}
      {/* Hidden, not unmounted, while a run goes on: its result then redraws only what changed. */}
      {drawBoard && (
        <Box style={running ? { display: 'none' } : undefined}>
          <Board />
        </Box>
      )}
    </Box>
  );
}
