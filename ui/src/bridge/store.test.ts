import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import * as store from './store';
import { tinySchool } from '../../test/tiny-school';

const school = tinySchool;

describe('document store through the WebAssembly core', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });

  it('opens a file clean, edits with undo and redo, and reads each version once', () => {
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    let snap = store.getSnapshot();
    expect(snap.state).toMatchObject({ open: true, dirty: false, canUndo: false, path: '/escolas/maxaquene.horario' });
    expect(snap.doc?.school.name).toBe('Escola Primária de Maxaquene');
    const opened = snap.doc;

    store.perform('deleteSubject', { id: 'mat' });
    snap = store.getSnapshot();
    expect(snap.state).toMatchObject({ dirty: true, canUndo: true, canRedo: false });
    expect(snap.doc?.subjects).toEqual([]);
    expect(snap.doc?.lessons).toEqual([]);
    expect(store.getSnapshot().doc).toBe(snap.doc); // no change, no new read

    store.undo();
    expect(store.getSnapshot().doc?.subjects.map((s) => s.code)).toEqual(['MAT']);
    expect(store.getSnapshot().doc).toEqual(opened);
    store.redo();
    expect(store.getSnapshot().doc?.subjects).toEqual([]);

    store.markSaved('/escolas/outra.horario');
    expect(store.getSnapshot().state).toMatchObject({ dirty: false, path: '/escolas/outra.horario' });
  });

  it('passes the core messages of refused files and edits on', () => {
    expect(() => store.openFromText('[]', null)).toThrow('Este ficheiro não é um ficheiro do Calvara.');
    expect(() => store.perform('naoExiste')).toThrow(store.CoreError);
    store.close();
    expect(store.getSnapshot()).toMatchObject({ doc: null, state: { open: false } });
  });

  it('answers the file-name queries', () => {
    expect(store.query('saveDialogFileName', { suggested: 'Escola 7/8 2025' })).toBe('Escola 7_8 2025.horario');
    expect(() => store.query('fileName', {})).toThrow('Falta o argumento "path".');
  });
});
