// The frame of the interface: the welcome screen while no school is open, the main window while
// one is; it owns the current page, the saving flag, the shortcuts, the automatic save and the
// window's close.
import { useCallback, useEffect, useMemo, useState } from 'react';
import {
  getState,
  invoke,
  keepUnsavedWithShell,
  listen,
  redo,
  undo,
  useStoreState,
  type FetOpened,
  type PageKey,
} from '../bridge';
import { FetReportDialog } from './FetReportDialog';
import { closeSchool, openSchoolAt, recoverSchool, saveSchool } from './actions';
import { useAutoSave } from './autoSave';
import { useShortcuts } from './keyboard';
import { MainWindow } from './MainWindow';
import { pages } from './pages';
import { WelcomeScreen } from './WelcomeScreen';
import { useWindowClose } from './windowClose';

export function Frame({ version }: { version: string }) {
  const state = useStoreState();
  const [page, setPage] = useState<PageKey>('escola');
  const [saving, setSaving] = useState(false);
  // The report of the FET file the open school was made from, shown once over the main window.
  const [fetReport, setFetReport] = useState<FetOpened | null>(null);

  const save = useCallback(() => void saveSchool(false, setSaving), []);
  const closeOpenSchool = useCallback(async () => {
    if (!state.open) return true;
    return closeSchool(setSaving);
  }, [state.open]);

  // A school always opens on "Escola": the page is reset when the last one closes, not after an
  // open resolves, which would throw back a user who already clicked another page.
  useEffect(() => {
    if (!state.open) setPage('escola');
  }, [state.open]);

  useEffect(() => keepUnsavedWithShell(), []);

  // First the school a signal ended with unsaved changes, if the user wants it back; then a file
  // the program was started with, or that a second start handed over (the shell keeps it until
  // it is taken): opened like "Abrir…" while the welcome screen shows. With a school open the
  // shell has only brought the window forward.
  useEffect(() => {
    const takeFile = async () => {
      const path = await invoke('take_file_to_open').catch(() => null);
      if (path && !getState().open) await openSchoolAt(path);
    };
    void recoverSchool().then(takeFile);
    return listen('open-file', () => void takeFile());
  }, []);

  const onClose = useCallback(() => void closeOpenSchool(), [closeOpenSchool]);
  const shortcuts = useMemo(
    () => ({ save, undo, redo, page: (index: number) => setPage(pages[index].key) }),
    [save],
  );
  useShortcuts(state.open, shortcuts);
  useAutoSave(state, save);
  useWindowClose(closeOpenSchool);

  if (!state.open) return <WelcomeScreen version={version} onFetOpened={setFetReport} />;
  return (
    <>
      <MainWindow
        state={state}
        page={page}
        onPage={setPage}
        saving={saving}
        onSave={save}
        onClose={onClose}
      />
      {fetReport && <FetReportDialog opened={fetReport} onClose={() => setFetReport(null)} />}
    </>
  );
}
