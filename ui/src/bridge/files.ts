// Opening and saving school files, the recent list and the native choosers. The rules (names,
// extension, the list's order and length) are the core's, the recent list the shell's; this
// module moves text between the shell's commands and the store.
import { invoke } from './commands';
import { documentText, markSaved, openFromText, query } from './store';

/** The recent files, most recent first: the shell keeps them, as the schools opened or saved. */
export function readRecent(): Promise<string[]> {
  return invoke('recent_files');
}

/** Takes a file off the recent list (it must be chosen in the dialog again). */
export async function removeRecent(path: string): Promise<void> {
  await invoke('forget_recent_file', { path });
}

export function fileName(path: string): string {
  return query('fileName', { path });
}

/**
 * Reads and checks a school file and opens it in the store (clean); the shell puts it first of
 * the recent files. Throws with the message.
 */
export async function openSchoolFile(path: string): Promise<void> {
  const text = await invoke('load_document', { path });
  openFromText(text, path);
}

/**
 * The school a signal ended the program with (a logout), offered with the shell's own question;
 * on yes it opens with its changes unsaved. False when there was none or the user declined.
 */
export async function openRecoveredSchool(): Promise<boolean> {
  const copy = await invoke('take_recovery_copy');
  if (!copy) return false;
  openFromText(copy.content, copy.path, true);
  return true;
}

/** Writes the store's document to `path`; on success the store is clean and the path recent. */
export async function saveSchoolFile(path: string): Promise<void> {
  await invoke('save_document', { path, content: documentText() });
  markSaved(path);
}

/** The open dialog "Abrir escola"; null when cancelled. */
export function pickSchoolToOpen(): Promise<string | null> {
  return invoke('open_dialog', { purpose: 'school' });
}

/** The save dialog "Gravar escola" proposing `suggested`; the shell's answer ends in .horario. */
export function pickSchoolToSave(suggested: string): Promise<string | null> {
  return invoke('save_dialog', {
    purpose: 'school',
    proposedName: query('saveDialogFileName', { suggested }),
  });
}

/** "Escolher logótipo": the chosen image as a data URL, or null when cancelled. */
export async function chooseLogo(): Promise<string | null> {
  const path = await invoke('open_dialog', { purpose: 'logo' });
  return path === null ? null : invoke('read_image', { path });
}
