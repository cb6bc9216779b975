import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import * as store from './store';

// The smallest school a file may hold: one shift, one subject, one class, one lesson.
const school = {
  format: 'calvara',
  version: 1,
  school: {
    name: 'Escola Primária de Maxaquene', locality: 'Maputo', country: 'MZ', year: 2025, logo: null,
    primaryColor: '#3d1c06', accentColor: '#c9a25e', genderSeparation: false,
    genderSeparationFromGrade: 7, signatures: ['O Director Pedagógico', 'O Director da Escola'],
  },
  days: ['Segunda-feira', 'Terça-feira', 'Quarta-feira', 'Quinta-feira', 'Sexta-feira', 'Sábado'].map(
    (name, i) => ({ name, active: i < 5 }),
  ),
  shifts: [{ id: 's1', name: 'Manhã', start: '07:00', duration: 45, gap: 5, periods: 6, bigBreakAfter: 3, bigBreakDuration: 25 }],
  rooms: [],
  subjects: [{
    id: 'mat', code: 'MAT', name: 'Matemática', short: 'Mat.', color: '#1f6f8b', maxPerDay: null, double: false,
    roomId: null, roomHours: null, area: '', pref: 'early', sameGenderTeacher: false,
  }],
  plan: { columns: [{ id: 'c1', grade: 1, section: '', source: '' }], rows: [{ subjectId: 'mat', hours: { c1: 10 } }] },
  classes: [{ id: 'k1', name: '1.ª A', grade: 1, section: '', gender: 'X', shiftId: 's1', room: '', directorId: null }],
  teachers: [],
  lessons: [{ id: 'l1', classId: 'k1', subjectId: 'mat', teacherId: null, hoursOverride: null, manual: false }],
  fixed: [],
  rules: { maxPerDayDefault: 2, teacherMaxPerDay: 7, teacherMaxPerWeek: 24, maxGapConsecutive: 10, timeLimit: 60, seed: 1 },
};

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
