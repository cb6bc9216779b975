// Printing: the shell's export job, which builds the sheets of a choice from the open school,
// renders them into a PDF or a workbook and writes the file to the path chosen in the native
// dialog or keeps it for the preview, whose address the viewer loads (the file never passes
// through the page); and the print options and the export folder kept in the web view's local
// storage. The rules (names, paths, the extension, which stored options count) are the core's.
import type { ExportSelection, PrintOptions } from './views';
import { invoke, listen } from './commands';
import { documentText, query } from './store';

const OPTIONS_KEY = 'calvara.opcoesImpressao';
const FOLDER_KEY = 'calvara.pastaExportacao';

export type ExportFormat = 'pdf' | 'xlsx';

function stored(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null; // storage unavailable: nothing remembered
  }
}

function store(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    /* settings that cannot be kept never make printing fail */
  }
}

/** The print options as last chosen, by the core's loading rules. */
export function readPrintOptions(): PrintOptions {
  return query('storedPrintOptions', { stored: stored(OPTIONS_KEY) });
}

export function writePrintOptions(options: PrintOptions): void {
  store(OPTIONS_KEY, JSON.stringify(options));
}

/** The PDF of the choice on the open school, kept by the shell; the address the viewer loads. */
export function previewExport(selection: ExportSelection, options: PrintOptions): Promise<string> {
  return invoke('export', {
    document: documentText(),
    selection,
    options,
    format: 'pdf',
    destination: { kind: 'preview' },
  });
}

/**
 * The save dialog "Guardar PDF" or "Exportar para Excel", proposing `name` in the remembered
 * folder; the chosen path (the shell gives it the format's extension), or null when cancelled.
 * Only the export of that format may write there.
 */
export function pickExportPath(format: ExportFormat, name: string): Promise<string | null> {
  return invoke('save_dialog', {
    purpose: format,
    proposedName: query('exportSavePath', { folder: stored(FOLDER_KEY), name }),
  });
}

/**
 * Writes the file of the choice on the open school to `path`; once it is written, its folder is
 * the one the next save proposes.
 */
export async function saveExport(
  path: string,
  format: ExportFormat,
  selection: ExportSelection,
  options: PrintOptions,
): Promise<void> {
  await invoke('export', {
    document: documentText(),
    selection,
    options,
    format,
    destination: { kind: 'file', path },
  });
  const folder = query('exportFolder', { path });
  if (folder !== null) store(FOLDER_KEY, folder);
}

/**
 * "Imprimir…": the PDF of the choice on the printer chosen in the system's print dialog, under
 * the job name `title`; `onProgress` gets the pages sent so far and the pages to send. The
 * printer's name, or null when nothing was printed (cancelled, or no printer installed: the
 * shell has said so).
 */
export async function printExport(
  selection: ExportSelection,
  options: PrintOptions,
  title: string,
  onProgress: (done: number, total: number) => void,
): Promise<string | null> {
  const stop = listen('print-progress', (payload) => {
    const { done, total } = JSON.parse(payload) as { done: number; total: number };
    onProgress(done, total);
  });
  try {
    const printer = await invoke('export', {
      document: documentText(),
      selection,
      options,
      format: 'pdf',
      destination: { kind: 'printer', title },
    });
    return printer === '' ? null : printer;
  } finally {
    stop();
  }
}

/** Opens a file an export of this run saved with the system's program for it. */
export async function openExport(path: string): Promise<void> {
  await invoke('open_export', { path });
}
