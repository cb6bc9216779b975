import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import * as store from './store';
import { tinySchool } from '../../test/tiny-school';

// One class, one teacher, ten periods of one subject.
const school = {
  ...tinySchool,
  teachers: [
    {
      id: 't1',
      code: 'AM',
      name: 'Ana Macuácua',
      gender: 'F',
      phone: '',
      subjects: '',
      maxPerWeek: null,
      maxPerDay: null,
      unavailable: [],
    },
  ],
  lessons: [{ ...tinySchool.lessons[0], teacherId: 't1' }],
};

const placements = (cells: [number, number][]) =>
  cells.map(([day, period]) => ({ lesson: 'l1', day, period, length: 1 }));

describe('an engine run through the core', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });

  it('stores an accepted result into the document as edited during the run, as one undo step', () => {
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    const run = store.startRun(false);
    expect(JSON.parse(run.problem).lessons).toEqual([
      { id: 'l1', class: 'k1', subject: 'mat', teacher: 't1', hours: 10, roomHours: null },
    ]);
    store.perform('setSchool', { field: 'name', value: 'Escola de Maxaquene' });

    const result = {
      status: 'partial',
      placements: placements([
        [0, 0],
        [1, 0],
      ]),
      unplaced: [{ lesson: 'l1', length: 1, message: 'Sem tempo' }],
    };
    const notice = store.finishRun(run.id, JSON.stringify(result));
    expect(notice).toEqual({
      title: 'Horário parcial',
      message: '1 bloco(s) ficaram por colocar. Veja os motivos abaixo.',
      color: 'yellow',
      stays: false,
      stored: true,
    });
    let doc = store.currentDocument()!;
    expect(doc.school.name).toBe('Escola de Maxaquene');
    expect(doc.timetable?.placements).toHaveLength(2);

    store.undo();
    doc = store.currentDocument()!;
    expect(doc.timetable ?? null).toBeNull();
    expect(doc.school.name).toBe('Escola de Maxaquene');
  });

  it('leaves the document alone when the result is rejected or the command failed', () => {
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    const revision = store.getState().revision;
    const rejected = store.finishRun(
      store.startRun(false).id,
      JSON.stringify({
        status: 'complete',
        placements: placements([
          [0, 0],
          [0, 0],
        ]),
      }),
    );
    expect(rejected).toMatchObject({
      title: 'Resultado rejeitado',
      color: 'red',
      stays: true,
      stored: false,
    });
    expect(rejected.message).toMatch(
      /^A verificação encontrou 2 problema\(s\): A turma 1\.ª A tem duas aulas/,
    );

    const failed = store.failRun(store.startRun(true).id, 'Já está a decorrer um cálculo.');
    expect(failed).toEqual({
      title: 'Erro no motor de cálculo',
      message: 'Já está a decorrer um cálculo.',
      color: 'red',
      stays: true,
      stored: false,
    });
    expect(store.getState().revision).toBe(revision);
    expect(store.currentDocument()?.timetable ?? null).toBeNull();
  });

  it('merges progress lines and words the running box from the core', () => {
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    let progress: Record<string, unknown> = {};
    for (const line of [
      '{"phase":"heuristic","attempt":1,"attempts":3}',
      'ruído',
      '{"unplaced":2}',
    ]) {
      progress = store.query('mergeProgress', { progress, line });
    }
    expect(store.query('runningLines', { progress, stopping: false, elapsedMs: 1499 })).toEqual({
      status: 'A construir o horário — tentativa 1 de 3, 2 bloco(s) por colocar',
      elapsed: '1 s decorridos · tempo máximo 60 s (pode alterar em Calendário › Regras gerais)',
    });
  });
});
