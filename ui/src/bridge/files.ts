// Opening and saving school files, the recent list and the native choosers. The rules (names,
// extension, the list's order and length) are the core's; this module moves text between the
// shell's commands, the store and the web view's local storage.
import { invoke } from './commands';
import { documentText, markSaved, openFromText, query } from './store';

const RECENT_KEY = 'calvara.recentes';
const SCHOOL_FILTER = { filterName: 'Escola (Calvara)', extensions: 'horario' };

/** The recent files, most recent first; an unreadable entry counts as an empty list. */
export function readRecent(): string[] {
  let stored = '[]';
  try {
    stored = localStorage.getItem(RECENT_KEY) ?? '[]';
  } catch {
    /* storage unavailable: no recent files */
  }
  return query('parseRecentList', { stored });
}

function writeRecent(list: string[]): void {
  try {
    localStorage.setItem(RECENT_KEY, JSON.stringify(list));
  } catch {
    /* a recent list that cannot be stored never makes an open or save fail */
  }
}

export function addRecent(path: string): void {
  writeRecent(query('recentWith', { list: readRecent(), path }));
}

export function removeRecent(path: string): void {
  writeRecent(query('recentWithout', { list: readRecent(), path }));
}

export function fileName(path: string): string {
  return query('fileName', { path });
}

/** Reads and checks a school file and opens it in the store (clean). Throws with the message. */
export async function openSchoolFile(path: string): Promise<void> {
  const text = await invoke('load_document', { path });
  openFromText(text, path);
  addRecent(path);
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
  addRecent(path);
}

/** The open dialog "Abrir escola"; null when cancelled. */
export function pickSchoolToOpen(): Promise<string | null> {
  return invoke('open_dialog', { title: 'Abrir escola', ...SCHOOL_FILTER });
}

/** The save dialog "Gravar escola" proposing `suggested`; the path ends in .horario. */
export async function pickSchoolToSave(suggested: string): Promise<string | null> {
  const chosen = await invoke('save_dialog', {
    title: 'Gravar escola',
    ...SCHOOL_FILTER,
    proposedName: query('saveDialogFileName', { suggested }),
  });
  return chosen === null ? null : query('withSchoolExtension', { path: chosen });
}

/** "Escolher logótipo": the chosen image as a data URL, or null when cancelled. */
export async function chooseLogo(): Promise<string | null> {
  const path = await invoke('open_dialog', {
    title: 'Escolher logótipo',
    filterName: 'Imagens',
    extensions: 'png,jpg,jpeg,webp',
  });
  return path === null ? null : invoke('read_image', { path });
}
