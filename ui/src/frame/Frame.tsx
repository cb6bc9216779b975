// The frame of the interface: the welcome screen while no school is open, the main window while
// one is; it owns the current page, the saving flag, the shortcuts, the automatic save and the
// window's close.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { invoke, listen, redo, undo, useStoreState } from '../bridge';
import { closeSchool, openSchoolAt, saveSchool } from './actions';
import { useAutoSave } from './autoSave';
import { useShortcuts } from './keyboard';
import { MainWindow } from './MainWindow';
import type { PageKey } from './pages';
import { WelcomeScreen } from './WelcomeScreen';
import { useWindowClose } from './windowClose';

export function Frame({ version }: { version: string }) {
  const state = useStoreState();
  const [page, setPage] = useState<PageKey>('escola');
  const [saving, setSaving] = useState(false);

  const save = useCallback(() => void saveSchool(false, setSaving), []);
  const closeOpenSchool = useCallback(async () => {
    if (!state.open) return true;
    const closed = await closeSchool(setSaving);
    if (closed) setPage('escola');
    return closed;
  }, [state.open]);

  // A file the program was started with, or that a second start handed over: it replaces the
  // open school once that one is closed (with the question about unsaved changes).
  const closeRef = useRef(closeOpenSchool);
  closeRef.current = closeOpenSchool;
  useEffect(() => {
    const openFromShell = async (path: string) => {
      if (!path || !(await closeRef.current())) return;
      if (await openSchoolAt(path)) setPage('escola');
    };
    invoke<string | null>('take_file_to_open')
      .then((path) => (path ? openFromShell(path) : undefined))
      .catch(() => undefined);
    return listen('open-file', (path) => void openFromShell(path));
  }, []);

  const onClose = useCallback(() => void closeOpenSchool(), [closeOpenSchool]);
  const shortcuts = useMemo(() => ({ save, undo, redo }), [save]);
  useShortcuts(state.open, shortcuts);
  useAutoSave(state, save);
  useWindowClose(closeOpenSchool);

  if (!state.open) return <WelcomeScreen version={version} onOpened={() => setPage('escola')} />;
  return (
    <MainWindow
      state={state}
      page={page}
      onPage={setPage}
      saving={saving}
      onSave={save}
      onClose={onClose}
    />
  );
}
