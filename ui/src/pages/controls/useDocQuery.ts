// A core query over the open document, asked again only when the document version or the
// arguments change; `fallback` while no document is open.
import { useMemo } from 'react';
import { query, useStore } from '../../bridge';

export function useDocQuery<T>(name: string, args: Record<string, unknown>, fallback: T): T {
  const { doc } = useStore();
  const key = JSON.stringify(args);
  return useMemo(() => (doc ? query<T>(name, JSON.parse(key)) : fallback), [doc, name, key]);
}
