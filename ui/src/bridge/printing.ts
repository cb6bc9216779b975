// Printing: the sheets of a choice rendered natively into a PDF or a workbook, the preview's
// object URL, the save through the native dialog, and the print options and the export folder
// kept in the web view's local storage. The rules (names, paths, the extension, which stored
// options count) are the core's; this module moves bytes and texts between them.
import type { ExportSelection, PrintOptions } from './views';
import { invoke } from './commands';
import { query } from './store';

const OPTIONS_KEY = 'calvara.opcoesImpressao';
const FOLDER_KEY = 'calvara.pastaExportacao';

export type ExportFormat = 'pdf' | 'xlsx';

const DIALOGS = {
  pdf: { title: 'Guardar PDF', filterName: 'PDF', extensions: 'pdf' },
  xlsx: { title: 'Exportar para Excel', filterName: 'Excel', extensions: 'xlsx' },
} as const;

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

/** The file's bytes in base64, rendered by the shell (off the window's thread). */
export async function renderExport(
  format: ExportFormat,
  selection: ExportSelection,
  options: PrintOptions,
): Promise<string> {
  const batch = query('sheetBatch', { selection, options }) as { sheets: unknown[] };
  const args = { sheets: batch.sheets, school: query('printSchool'), options };
  return format === 'pdf' ? invoke('render_pdf', args) : invoke('render_xlsx', args);
}

/** An object URL of the PDF for the page's viewer; the caller revokes it. */
export function pdfObjectUrl(base64: string): string {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
}

/**
 * The save dialog "Guardar PDF" or "Exportar para Excel", proposing `name` in the remembered
 * folder; the chosen path with its extension, or null when cancelled.
 */
export async function pickExportPath(format: ExportFormat, name: string): Promise<string | null> {
  const chosen = await invoke('save_dialog', {
    ...DIALOGS[format],
    proposedName: query('exportSavePath', { folder: stored(FOLDER_KEY), name }),
  });
  return chosen === null ? null : query('withExportExtension', { path: chosen, extension: format });
}

/** Writes the file; once it is written, its folder is the one the next save proposes. */
export async function saveExport(path: string, dataBase64: string): Promise<void> {
  await invoke('save_export', { path, dataBase64 });
  const folder = query('exportFolder', { path });
  if (folder !== null) store(FOLDER_KEY, folder);
}

/** Opens a saved file with the system's program for it. */
export async function openExport(path: string): Promise<void> {
  await invoke('open_export', { path });
}
