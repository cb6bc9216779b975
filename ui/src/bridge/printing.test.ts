import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import { setShell } from './commands';
import { pickExportPath, readPrintOptions, saveExport, writePrintOptions } from './printing';

// The shell answers each command from `answers` (a result, or an Error for a failure) and
// remembers what it was asked.
const calls: { name: string; args: Record<string, unknown> }[] = [];
let answers: Record<string, unknown> = {};
const storage = new Map<string, string>();

beforeAll(async () => {
  await loadNodeCore();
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
    event: { connect: () => {} },
  });
});

beforeEach(() => {
  calls.length = 0;
  storage.clear();
});

describe('saving a printed file', () => {
  it('proposes the remembered folder, adds the extension and remembers where it was saved', async () => {
    storage.set('calvara.pastaExportacao', 'C:\\Users\\Ana');
    answers = { save_dialog: '/home/ana/Horarios/turmas' };
    const path = await pickExportPath('pdf', 'Horário - Turmas.pdf');
    expect(calls[0]).toEqual({
      name: 'save_dialog',
      args: {
        title: 'Guardar PDF',
        filterName: 'PDF',
        extensions: 'pdf',
        proposedName: 'C:\\Users\\Ana\\Horário - Turmas.pdf',
      },
    });
    expect(path).toBe('/home/ana/Horarios/turmas.pdf');

    await saveExport(path!, 'JVBERi0=');
    expect(calls[1]).toEqual({
      name: 'save_export',
      args: { path: '/home/ana/Horarios/turmas.pdf', dataBase64: 'JVBERi0=' },
    });
    expect(storage.get('calvara.pastaExportacao')).toBe('/home/ana/Horarios');
  });

  it('keeps the remembered folder when the save fails or the dialog is cancelled', async () => {
    storage.set('calvara.pastaExportacao', '/home/ana');
    answers = {
      save_dialog: null,
      save_export: new Error('Não foi possível substituir /tmp/x/h.xlsx.'),
    };
    expect(await pickExportPath('xlsx', 'h.xlsx')).toBeNull();
    expect(calls[0].args).toMatchObject({ title: 'Exportar para Excel', filterName: 'Excel' });
    await expect(saveExport('/tmp/x/h.xlsx', 'UEs=')).rejects.toThrow(
      'Não foi possível substituir /tmp/x/h.xlsx.',
    );
    expect(storage.get('calvara.pastaExportacao')).toBe('/home/ana');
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
