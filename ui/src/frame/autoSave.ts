// The automatic save: a school with a path and unsaved changes is saved 60 s after its last
// change. Any new version of the document, or a change of the dirty flag or the path, starts the
// wait again; a school never saved has no path and is never saved automatically.
import { useEffect } from 'react';
import type { SchoolDocument } from '../bridge';

export const AUTO_SAVE_DELAY_MS = 60_000;

export function useAutoSave(
  doc: SchoolDocument | null,
  dirty: boolean,
  path: string | null,
  save: () => void,
): void {
  useEffect(() => {
    if (!doc || !dirty || path === null) return undefined;
    const timer = window.setTimeout(save, AUTO_SAVE_DELAY_MS);
    return () => window.clearTimeout(timer);
    // `save` is left out on purpose: only the document, the flag and the path restart the wait.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [doc, dirty, path]);
}
