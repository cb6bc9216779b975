// The data pages' lists in and out, and a school made from a FET file: each file is chosen in the
// shell's own dialog and read or written there, so no path passes through the page. What a
// sheet's rows become is the core's (the importGuess and importPreview queries, the importRows
// action).
import { invoke } from './commands';
import { documentText, openFromText } from './store';
import type { FetReportLine, ImportKind } from './views';

export interface ImportedSheets {
  fileName: string;
  sheets: { name: string; rows: string[][] }[];
}

/** "Importar…": the sheets of the spreadsheet the user picks, or null when cancelled. */
export function pickSheetsToImport(): Promise<ImportedSheets | null> {
  return invoke('import_sheet');
}

/** "Exportar lista": the page's list written to the XLSX file the user picks; its path or null. */
export function exportList(kind: ImportKind, name: string): Promise<string | null> {
  return invoke('export_list', { document: documentText(), kind, name });
}

export interface FetOpened {
  fileName: string;
  report: FetReportLine[];
  reportText: string;
}

/**
 * "Abrir ficheiro FET…": the school made from the file the user picks, opened with no path (so
 * it starts unsaved), and the report of what did not map; null when cancelled. Throws with the
 * message when the file cannot be imported.
 */
export async function openFetFile(): Promise<FetOpened | null> {
  const opened = await invoke('open_fet');
  if (!opened) return null;
  openFromText(opened.document, null);
  return { fileName: opened.fileName, report: opened.report, reportText: opened.reportText };
}

/** The report saved as a text file the user picks; its path, or null when cancelled. */
export function saveReport(name: string, content: string): Promise<string | null> {
  return invoke('save_report', { name, content });
}
