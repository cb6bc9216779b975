// The automatic save: a school with a path and unsaved changes is saved 60 s after its last
// change. Any new version of the document, or a change of the dirty flag or the path, starts the
// wait again; a school never saved has no path and is never saved automatically.
import { useEffect } from 'react';
import type { StoreState } from '../bridge';

export const AUTO_SAVE_DELAY_MS = 60_000;

export function useAutoSave(state: StoreState, save: () => void): void {
  const { open, revision, dirty, path } = state;
  useEffect(() => {
    if (!open || !dirty || path === null) return undefined;
    const timer = window.setTimeout(save, AUTO_SAVE_DELAY_MS);
    return () => window.clearTimeout(timer);
    // `save` is left out on purpose: only a new revision (every change of the document, the flag
    // or the path moves it) restarts the wait.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, revision, dirty, path]);
}
