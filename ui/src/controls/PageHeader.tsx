// The heading of every data-entry page: title, optional description, actions on the right.
import type { ReactNode } from 'react';
import { Group, Text, Title } from '@mantine/core';

export interface PageHeaderProps {
  title: string;
  description?: ReactNode;
  actions?: ReactNode;
}

export function PageHeader({ title, description, actions }: PageHeaderProps) {
  return (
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
  );
}
