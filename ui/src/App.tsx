import { useEffect, useState } from 'react';
import { Center, Loader, Text } from '@mantine/core';
import { invoke, listen, loadCore } from './bridge';
import { ErrorBoundary, FrameFailed } from './frame/ErrorBoundary';
import { Frame } from './frame/Frame';

export function App() {
  const [coreVersion, setCoreVersion] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);

  useEffect(() => {
    loadCore()
      .then((core) => {
        performance.mark('calvara-core-ready');
        setCoreVersion(core.version());
      })
      .catch((e: unknown) => setFailure(e instanceof Error ? e.message : String(e)));
  }, []);

  // Until the frame is up no school can be open, so the window may close at once.
  useEffect(() => {
    if (coreVersion) return undefined;
    return listen('close-requested', () => void invoke('close_window').catch(() => undefined));
  }, [coreVersion]);

  if (failure)
    return (
      <Center h="100vh">
        <Text c="red">{failure}</Text>
      </Center>
    );
  if (!coreVersion)
    return (
      <Center h="100vh">
        <Loader />
      </Center>
    );
  return (
    <ErrorBoundary fallback={(message) => <FrameFailed message={message} />}>
      <Frame version={coreVersion} />
    </ErrorBoundary>
  );
}
