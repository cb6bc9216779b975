import { useEffect, useState } from 'react';
import { Center, Loader, Text } from '@mantine/core';
import { loadCore } from './bridge';
import { PipelinePage } from './frame/PipelinePage';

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

  if (failure) return <Center h="100vh"><Text c="red">{failure}</Text></Center>;
  if (!coreVersion) return <Center h="100vh"><Loader /></Center>;
  return <PipelinePage coreVersion={coreVersion} />;
}
