// What the window shows when drawing a part of it fails: a message in place of that part, never
// an empty window. The page area has one (the header and the navigation go on, so the school can
// still be saved and another page opened); the whole frame has one too, which still offers to
// save a copy and still lets the window close, asking about unsaved changes first.
import { Component, useCallback, useState, type ErrorInfo, type ReactNode } from 'react';
import { Alert, Button, Center, Code, Stack, Text } from '@mantine/core';
import { IconAlertTriangle } from '@tabler/icons-react';
import { closeSchool, saveSchool } from './actions';
import { useWindowClose } from './windowClose';

interface BoundaryProps {
  /** What stands in for the children once they failed. */
  fallback: (message: string) => ReactNode;
  /** A new key (another page) draws the children again. */
  resetKey?: unknown;
  children: ReactNode;
}

interface BoundaryState {
  message: string | null;
  key: unknown;
}

export class ErrorBoundary extends Component<BoundaryProps, BoundaryState> {
  state: BoundaryState = { message: null, key: this.props.resetKey };

  static getDerivedStateFromError(error: unknown): Partial<BoundaryState> {
    return { message: error instanceof Error ? error.message : String(error) };
  }

  static getDerivedStateFromProps(props: BoundaryProps, state: BoundaryState) {
    return props.resetKey === state.key ? null : { message: null, key: props.resetKey };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('calvara: a part of the window failed to draw', error, info.componentStack);
  }

  render() {
    return this.state.message === null
      ? this.props.children
      : this.props.fallback(this.state.message);
  }
}

function Details({ message }: { message: string }) {
  return (
    <Code block c="dimmed" data-testid="crash-details">
      {message}
    </Code>
  );
}

/** In place of a page that failed to draw. */
export function PageFailed({ message }: { message: string }) {
  return (
    <Alert
      color="red"
      icon={<IconAlertTriangle />}
      title="Esta página não pode ser mostrada"
      data-testid="page-failed"
    >
      <Stack gap="xs">
        <Text size="sm">
          Ocorreu um erro ao mostrar esta página. A escola continua aberta: pode gravá-la com
          «Gravar» e continuar noutra página.
        </Text>
        <Details message={message} />
      </Stack>
    </Alert>
  );
}

/** In place of the whole frame: the school can still be saved as a copy and the window closed. */
export function FrameFailed({ message }: { message: string }) {
  const [saving, setSaving] = useState(false);
  useWindowClose(useCallback(() => closeSchool(setSaving), []));
  return (
    <Center h="100vh" p="xl">
      <Alert
        color="red"
        icon={<IconAlertTriangle />}
        title="A janela do Calvara encontrou um erro"
        maw={640}
        data-testid="frame-failed"
      >
        <Stack gap="sm">
          <Text size="sm">
            Não foi possível continuar a mostrar a janela. Se tiver alterações por gravar, grave uma
            cópia da escola e feche a janela; ao fechar, o Calvara pergunta se quer gravar o que
            ficou por gravar.
          </Text>
          <Details message={message} />
          <Button loading={saving} onClick={() => void saveSchool(true, setSaving)} w="fit-content">
            Gravar uma cópia…
          </Button>
        </Stack>
      </Alert>
    </Center>
  );
}
