// "Verificação dos dados": every finding of the data verification, errors first, each with a
// button that opens the page on which it is mended.
import { Alert, Badge, Box, Button, Group, Paper, Stack, Text, Title } from '@mantine/core';
import { IconAlertCircle, IconAlertTriangle, IconCircleCheck } from '@tabler/icons-react';
import type { ReactNode } from 'react';
import { useDocQuery, type IssueView, type PageKey, type VerificationView } from '../bridge';
import { PageHeader, type PageProps } from '../controls';

const NO_ISSUES: VerificationView = { errors: [], warnings: [] };

function IssueBox(props: {
  title: string;
  color: string;
  icon: ReactNode;
  issues: IssueView[];
  onNavigate: (page: PageKey) => void;
}) {
  const { title, color, icon, issues, onNavigate } = props;
  if (issues.length === 0) return null;
  return (
    <Paper withBorder p="md" radius="md" data-testid={`issues-${color}`}>
      <Group gap="xs" mb="sm">
        {icon}
        <Title order={4}>{title}</Title>
        <Badge color={color} circle={issues.length < 10}>
          {issues.length}
        </Badge>
      </Group>
      <Stack gap={6}>
        {issues.map((issue, i) => (
          <Group key={i} justify="space-between" wrap="nowrap" gap="md">
            <Text size="sm">{issue.message}</Text>
            {/* A long finding wraps; the button keeps its label whole. */}
            <Button
              size="compact-xs"
              variant="light"
              style={{ flexShrink: 0 }}
              onClick={() => onNavigate(issue.page)}
            >
              {issue.pageLabel}
            </Button>
          </Group>
        ))}
      </Stack>
    </Paper>
  );
}

export function VerificationPage({ goTo }: PageProps) {
  const { errors, warnings } = useDocQuery('verificationIssues', {}, NO_ISSUES);
  return (
    <Box maw={980}>
      <PageHeader
        title="Verificação dos dados"
        description="Antes de gerar o horário, os erros têm de ser corrigidos. Os avisos podem impedir que algumas aulas sejam colocadas."
      />
      {errors.length === 0 && warnings.length === 0 ? (
        <Alert color="green" title="Tudo certo" icon={<IconCircleCheck />}>
          Os dados estão completos e coerentes. Pode avançar para a geração do horário.
        </Alert>
      ) : (
        <Stack gap="md">
          <IssueBox
            title="Erros"
            color="red"
            icon={<IconAlertCircle color="var(--mantine-color-red-6)" />}
            issues={errors}
            onNavigate={goTo}
          />
          <IssueBox
            title="Avisos"
            color="orange"
            icon={<IconAlertTriangle color="var(--mantine-color-orange-6)" />}
            issues={warnings}
            onNavigate={goTo}
          />
        </Stack>
      )}
    </Box>
  );
}
