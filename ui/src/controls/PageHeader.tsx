// The heading of every data-entry page: title, optional description, actions on the right, and
// below them the data check's findings on this page, so its badge has its words beside it.
import { useContext, type ReactNode } from 'react';
import { Group, Paper, Stack, Text, Title } from '@mantine/core';
import { IconAlertCircle, IconAlertTriangle } from '@tabler/icons-react';
import { useDocQuery, type DataCheck, type PageKey } from '../bridge';
import { CurrentPage } from './page';

export interface PageHeaderProps {
  title: string;
  description?: ReactNode;
  actions?: ReactNode;
}

type Findings = NonNullable<DataCheck['findings'][PageKey]>;
const NO_FINDINGS: Findings = [];

function PageFindings({ page }: { page: PageKey }) {
  const findings = useDocQuery(
    'dataIssues',
    {},
    NO_FINDINGS,
    (check) => check.findings[page] ?? NO_FINDINGS,
  );
  if (findings.length === 0) return null;
  return (
    <Paper withBorder radius="md" px="md" py="xs" mb="md" maw={980} data-testid="page-findings">
      <Stack gap={4}>
        {findings.map((finding, i) => {
          const error = finding.level === 'error';
          const Icon = error ? IconAlertCircle : IconAlertTriangle;
          return (
            <Group key={i} gap="xs" wrap="nowrap" align="flex-start">
              <Icon
                size={18}
                style={{ flex: 'none' }}
                color={`var(--mantine-color-${error ? 'red' : 'orange'}-6)`}
                aria-label={error ? 'Erro' : 'Aviso'}
              />
              <Text size="sm">{finding.message}</Text>
            </Group>
          );
        })}
      </Stack>
    </Paper>
  );
}

export function PageHeader({ title, description, actions }: PageHeaderProps) {
  const page = useContext(CurrentPage);
  return (
    <>
      <Group justify="space-between" align="flex-start" wrap="nowrap" mb="md">
        <div>
          <Title order={2} c="#3d1c06">
            {title}
          </Title>
          {description && (
            <Text size="sm" c="dimmed" maw={760} mt={4}>
              {description}
            </Text>
          )}
        </div>
        {actions && (
          <Group gap="xs" wrap="nowrap">
            {actions}
          </Group>
        )}
      </Group>
      {page && <PageFindings page={page} />}
    </>
  );
}
