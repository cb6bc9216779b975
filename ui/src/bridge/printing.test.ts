import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import { setShell } from './commands';
import {
  pickExportPath,
  printExport,
  readPrintOptions,
  saveExport,
  writePrintOptions,
} from './printing';
import { openFromText, query } from './store';
import type { ExportSelection, PrintOptions } from './views';
import tinySchool from '../../../tests/fixtures/tiny-school.json';

// The shell answers each command from `answers` (a result, or an Error for a failure) and
// remembers what it was asked.
const calls: { name: string; args: Record<string, unknown> }[] = [];
let answers: Record<string, unknown> = {};
let emit: (name: string, payload: string) => void = () => {};
const storage = new Map<string, string>();

let selection: ExportSelection;
const options: PrintOptions = {
  color: true,
  teacherLabel: 'name',
  signatures: true,
  paper: null,
  orientation: null,
};

beforeAll(async () => {
  await loadNodeCore();
  openFromText(JSON.stringify(tinySchool), '/escolas/maxaquene.horario');
  selection = query('defaultPrintSelection');
  globalThis.localStorage = {
    getItem: (key: string) => storage.get(key) ?? null,
    setItem: (key: string, value: string) => void storage.set(key, value),
  } as Storage;
  let finished: (callId: number, ok: boolean, payload: string) => void = () => {};
  setShell({
    invoke: (callId, name, argsJson) => {
      calls.push({ name, args: JSON.parse(argsJson) });
      const answer = answers[name];
      queueMicrotask(() =>
        answer instanceof Error
          ? finished(callId, false, answer.message)
          : finished(callId, true, JSON.stringify(answer ?? null)),
      );
    },
    finished: { connect: (cb) => void (finished = cb) },
    event: { connect: (cb) => void (emit = cb) },
  });
});

beforeEach(() => {
  calls.length = 0;
  storage.clear();
});

describe('saving a printed file', () => {
  it('proposes the remembered folder and remembers where it was saved', async () => {
    storage.set('calvara.pastaExportacao', 'C:\\Users\\Ana');
    answers = { save_dialog: '/home/ana/Horarios/turmas.pdf' };
    const path = await pickExportPath('pdf', 'Horário - Turmas.pdf');
    expect(calls[0]).toEqual({
      name: 'save_dialog',
      args: {
        purpose: 'pdf',
        proposedName: 'C:\\Users\\Ana\\Horário - Turmas.pdf',
      },
    });
    expect(path).toBe('/home/ana/Horarios/turmas.pdf');

    await saveExport(path!, 'pdf', selection, options);
    expect(calls[1]).toMatchObject({
      name: 'export',
      args: {
        format: 'pdf',
        selection,
        options,
        destination: { kind: 'file', path: '/home/ana/Horarios/turmas.pdf' },
      },
    });
    expect(JSON.parse(calls[1].args.document as string).school.name).toBe(
      'Escola Primária de Maxaquene',
    );
    expect(storage.get('calvara.pastaExportacao')).toBe('/home/ana/Horarios');
  });

  it('keeps the remembered folder when the save fails or the dialog is cancelled', async () => {
    storage.set('calvara.pastaExportacao', '/home/ana');
    answers = {
      save_dialog: null,
      export: new Error('Não foi possível substituir /tmp/x/h.xlsx.'),
    };
    expect(await pickExportPath('xlsx', 'h.xlsx')).toBeNull();
    expect(calls[0].args).toMatchObject({ purpose: 'xlsx' });
    await expect(saveExport('/tmp/x/h.xlsx', 'xlsx', selection, options)).rejects.toThrow(
      'Não foi possível substituir /tmp/x/h.xlsx.',
    );
    expect(storage.get('calvara.pastaExportacao')).toBe('/home/ana');
  });

  it('prints the choice on the printer chosen, with its progress, or nothing', async () => {
    const progress: [number, number][] = [];
    answers = { export: 'Impressora da secretaria' };
    const printing = printExport(selection, options, 'Horário.pdf', (done, total) =>
      progress.push([done, total]),
    );
    await Promise.resolve();
    emit('print-progress', '{"done":1,"total":2}');
    expect(await printing).toBe('Impressora da secretaria');
    emit('print-progress', '{"done":2,"total":2}'); // after the print: not listened to
    expect(progress).toEqual([[1, 2]]);
    expect(calls[0]).toMatchObject({
      name: 'export',
      args: { format: 'pdf', destination: { kind: 'printer', title: 'Horário.pdf' } },
    });
    answers = { export: '' }; // cancelled, or no printer
    expect(await printExport(selection, options, 'Horário.pdf', () => {})).toBeNull();
  });

  it('reads the stored options by the core rules and writes them back whole', () => {
    expect(readPrintOptions()).toEqual({
      color: true,
      teacherLabel: 'name',
      signatures: true,
      paper: null,
      orientation: null,
    });
    storage.set(
      'calvara.opcoesImpressao',
      '{"color":false,"paper":"A5","signatures":false,"orientation":"portrait"}',
    );
    const options = readPrintOptions();
    expect(options).toEqual({
      color: false,
      teacherLabel: 'name',
      signatures: false,
      paper: null,
      orientation: 'portrait',
    });
    writePrintOptions({ ...options, paper: 'A3' });
    expect(JSON.parse(storage.get('calvara.opcoesImpressao')!)).toEqual({
      color: false,
      teacherLabel: 'name',
      signatures: false,
      paper: 'A3',
      orientation: 'portrait',
    });
  });
});
