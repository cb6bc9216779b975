import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import * as store from './store';
import tinySchool from '../../../tests/fixtures/tiny-school.json';

const school = tinySchool;

describe('document store through the WebAssembly core', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });

  it('opens a file clean, edits with undo and redo, and reads each version once', () => {
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    expect(store.getState()).toMatchObject({
      open: true,
      dirty: false,
      canUndo: false,
      path: '/escolas/maxaquene.horario',
    });
    expect(store.currentDocument()?.school.name).toBe('Escola Primária de Maxaquene');
    const opened = store.currentDocument();

    store.perform('deleteSubject', { id: 'mat' });
    expect(store.getState()).toMatchObject({ dirty: true, canUndo: true, canRedo: false });
    const edited = store.currentDocument();
    expect(edited?.subjects).toEqual([]);
    expect(edited?.lessons).toEqual([]);
    expect(store.currentDocument()).toBe(edited); // no change, no new read
    expect(edited?.school).toBe(opened?.school); // what the edit left alone is the same object

    store.undo();
    expect(store.currentDocument()?.subjects.map((s) => s.code)).toEqual(['MAT']);
    expect(store.currentDocument()).toEqual(opened);
    store.redo();
    expect(store.documentMember('subjects')).toEqual([]);

    store.markSaved('/escolas/outra.horario');
    expect(store.getState()).toMatchObject({ dirty: false, path: '/escolas/outra.horario' });
  });

  it('reads one member or one query answer per revision, sharing what did not change', () => {
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    const classes = store.docQuery('classesTable');
    const teachers = store.documentMember('teachers');
    expect(store.docQuery('classesTable')).toBe(classes);

    store.perform('setClass', { id: classes.rows[0].id, field: 'room', value: 'Sala 9' });
    const after = store.docQuery('classesTable');
    expect(after.rows[0].room).toBe('Sala 9');
    expect(after).not.toBe(classes);
    expect(store.documentMember('teachers')).toBe(teachers);
    expect(store.documentMember('timetable')).toBeNull();
  });

  it('passes the core messages of refused files and edits on', () => {
    expect(() => store.openFromText('[]', null)).toThrow(
      'Este ficheiro não é um ficheiro do Calvara.',
    );
    expect(() => store.perform('naoExiste' as 'addShift')).toThrow(store.CoreError);
    store.close();
    expect(store.getState()).toMatchObject({ open: false });
    expect(store.currentDocument()).toBeNull();
  });

  it('answers the file-name queries', () => {
    expect(store.query('saveDialogFileName', { suggested: 'Escola 7/8 2025' })).toBe(
      'Escola 7_8 2025.horario',
    );
    expect(() => store.query('fileName', {} as never)).toThrow(
      'A consulta fileName tem argumentos inválidos (path: campo obrigatório em falta).',
    );
  });
});
