import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import { setShell, type ShellBridge } from './commands';
import { runSolver, runState, stopSolver } from './run';
import * as store from './store';
import tinySchool from '../../../tests/fixtures/tiny-school.json';
import tinyTeacher from '../../../tests/fixtures/tiny-teacher.json';

// One class, one teacher, ten periods of one subject.
const school = {
  ...tinySchool,
  teachers: [tinyTeacher],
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
    const run = store.startRun('fresh');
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
      store.startRun('fresh').id,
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

    const failed = store.failRun(store.startRun('keepLocked').id, 'Já está a decorrer um cálculo.');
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

// The shell as the run sees it: the commands it was asked for, answered by the test.
function standInShell() {
  const calls: { callId: number; name: string; args: Record<string, unknown> }[] = [];
  let finished: (callId: number, ok: boolean, payload: string) => void = () => {};
  let event: (name: string, payload: string) => void = () => {};
  const shell: ShellBridge = {
    invoke: (callId, name, argsJson) => calls.push({ callId, name, args: JSON.parse(argsJson) }),
    finished: { connect: (cb) => void (finished = cb) },
    event: { connect: (cb) => void (event = cb) },
  };
  setShell(shell);
  const callOf = async (name: string) => {
    await vi.waitFor(() => expect(calls.map((c) => c.name)).toContain(name));
    return calls.find((c) => c.name === name)!;
  };
  return {
    calls,
    callOf,
    answer: async (name: string, ok: boolean, value: unknown) =>
      finished((await callOf(name)).callId, ok, ok ? JSON.stringify(value) : String(value)),
    emit: (name: string, payload: string) => event(name, payload),
  };
}

describe('the run flow, whichever page shows it', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('keeps the run with its progress and elapsed time until the engine answers, and stops it once', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'Date'] });
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    const shell = standInShell();
    const notice = runSolver('fresh');
    const run = await shell.callOf('run_solver');
    expect(JSON.parse(run.args.problem as string).lessons).toHaveLength(1);
    expect(runState()).toEqual({ running: true, stopping: false, progress: {}, elapsedMs: 0 });

    shell.emit('solver-progress', '{"phase":"heuristic","attempt":2}');
    shell.emit('solver-progress', 'ruído');
    shell.emit('solver-progress', '{"attempt":3}');
    vi.advanceTimersByTime(1000);
    expect(runState()).toMatchObject({
      progress: { phase: 'heuristic', attempt: 3 },
      elapsedMs: 1000,
    });
    expect(await runSolver('fresh')).toBeNull(); // one run at a time

    const stopped = stopSolver();
    await stopSolver(); // already stopping: not asked again
    expect(runState().stopping).toBe(true);
    await shell.answer('stop_solver', true, null);
    await stopped;

    await shell.answer(
      'run_solver',
      true,
      JSON.stringify({
        status: 'complete',
        placements: placements([
          [0, 0],
          [1, 0],
          [2, 0],
          [3, 0],
          [4, 0],
          [0, 1],
          [1, 1],
          [2, 1],
          [3, 1],
          [4, 1],
        ]),
      }),
    );
    expect(await notice).toMatchObject({ title: 'Horário completo', stored: true });
    expect(shell.calls.map((c) => c.name)).toEqual(['run_solver', 'stop_solver']);
    expect(runState()).toEqual({ running: false, stopping: false, progress: {}, elapsedMs: 0 });
    expect(store.currentDocument()?.timetable?.placements).toHaveLength(10);

    shell.emit('solver-progress', '{"attempt":4}'); // after the run: not listened to
    expect(runState().progress).toEqual({});
  });

  it("ends a run whose command failed with the shell's message, the school unchanged", async () => {
    store.openFromText(JSON.stringify(school), '/escolas/maxaquene.horario');
    const revision = store.getState().revision;
    const shell = standInShell();
    const notice = runSolver('keepLocked');
    await shell.answer('run_solver', false, 'Já está a decorrer um cálculo.');
    expect(await notice).toEqual({
      title: 'Erro no motor de cálculo',
      message: 'Já está a decorrer um cálculo.',
      color: 'red',
      stays: true,
      stored: false,
    });
    expect(runState().running).toBe(false);
    expect(store.getState().revision).toBe(revision);
  });

  it('says why a run could not start, without asking the shell', async () => {
    store.close();
    const shell = standInShell();
    expect(await runSolver('fresh')).toMatchObject({
      title: 'Erro no motor de cálculo',
      message: 'Não há nenhuma escola aberta.',
      color: 'red',
    });
    expect(shell.calls).toEqual([]);
    expect(runState().running).toBe(false);
  });
});
