// The frame's flows over the bridge: saving (the one save routine of the interface), closing a
// school, and opening a school file from the welcome screen. Failures become notifications.
import {
  close,
  frameTexts,
  getState,
  openRecoveredSchool,
  openSchoolFile,
  pickSchoolToOpen,
  pickSchoolToSave,
  readRecent,
  removeRecent,
  saveSchoolFile,
} from '../bridge';
import { notifyFailure } from '../controls';

const UNSAVED_QUESTION = 'Há alterações por gravar. Deseja gravá-las antes de fechar?';
const REMOVE_RECENT_QUESTION = 'Retirar este ficheiro da lista de recentes?';

// window.confirm blocks the page: let the notification shown just before it be painted first.
function nextPaint(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

let saveRunning = false;

/**
 * Writes the open school; asks for a path when it has none or when `askPath`. True when the
 * document was written. A save asked for while another runs does nothing.
 */
export async function saveSchool(
  askPath: boolean,
  setSaving: (busy: boolean) => void,
): Promise<boolean> {
  const state = getState();
  if (!state.open || saveRunning) return false;
  saveRunning = true;
  try {
    let path = state.path;
    if (path === null || askPath) {
      path = await pickSchoolToSave(frameTexts().saveSuggestion);
      if (path === null) return false;
    }
    setSaving(true);
    await saveSchoolFile(path);
    return true;
  } catch (error) {
    notifyFailure('Não foi possível gravar', error);
    return false;
  } finally {
    setSaving(false);
    saveRunning = false;
  }
}

/** Closes the open school, first offering to save unsaved changes; false when it stays open. */
export async function closeSchool(setSaving: (busy: boolean) => void): Promise<boolean> {
  if (getState().dirty && window.confirm(UNSAVED_QUESTION)) {
    if (!(await saveSchool(false, setSaving))) return false;
  }
  close();
  return true;
}

/** Opens a school file; on failure shows why and offers to drop it from the recent list. */
export async function openSchoolAt(path: string): Promise<boolean> {
  try {
    await openSchoolFile(path);
    return true;
  } catch (error) {
    notifyFailure('Não foi possível abrir', error);
    if (readRecent().includes(path)) {
      await nextPaint();
      if (window.confirm(REMOVE_RECENT_QUESTION)) removeRecent(path);
    }
    return false;
  }
}

/** The school a signal ended with unsaved changes, back on the user's yes. */
export async function recoverSchool(): Promise<void> {
  try {
    await openRecoveredSchool();
  } catch (error) {
    notifyFailure('Não foi possível recuperar a escola', error);
  }
}

/** "Abrir…": the open dialog, then the school it names; false when cancelled or refused. */
export async function openChosenSchool(): Promise<boolean> {
  let path: string | null;
  try {
    path = await pickSchoolToOpen();
  } catch (error) {
    notifyFailure('Não foi possível abrir', error);
    return false;
  }
  return path === null ? false : openSchoolAt(path);
}
