// What the core answers has the shape the UI's types say: each answer, written as a literal of
// its declared type, type-checks (no field missing, extra or of another type). Every query and
// every action has a call here (the tables below must name each one, or the UI's type check
// fails), made on a school with a timetable.
import { readFileSync } from 'node:fs';
import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import { typeErrors } from '../../test/typecheck';
import type { ActionArgs, ActionName, QueryArgs, QueryName } from './catalogue';
import * as store from './store';
import type { ExportSelection, PrintOptions } from './views';

const boardSchool = readFileSync(
  new URL('../../../tests/fixtures/board-school.horario', import.meta.url),
  'utf8',
);

const selection: ExportSelection = {
  kind: 'turmas',
  filter: null,
  classIds: [],
  teacherIds: [],
  roomIds: [],
  subjectMode: 'disciplina',
  subjectId: null,
  area: null,
  teacherId: null,
  day: null,
};
const options: PrintOptions = { color: true, teacherLabel: 'name', signatures: true, paper: null };
const progress = { phase: 'heuristic', attempt: 2, attempts: 9, unplaced: 1 };

const queries: { [N in QueryName]: QueryArgs<N> } = {
  fileName: { path: '/escolas/quadro.horario' },
  saveDialogFileName: { suggested: 'Escola 2024' },
  frameTexts: {},
  dataIssues: {},
  wizardDefaults: { year: 2025 },
  wizardView: { answers: null as never },
  wizardSchool: { answers: null as never },
  wizardEntry: { field: 'periods', text: '7', previous: 6 },
  sectionName: { section: 'B' },
  fieldRules: { form: 'subject' },
  leaveNumberCell: { typed: '3', stored: 2, field: 'shift.periods' },
  textCellMessage: { field: 'shift.start', text: '25:00' },
  shiftRows: {},
  curricularAreas: {},
  roomUsage: {},
  subjectDeleteQuestion: { id: 'mat' },
  roomDeleteQuestion: { id: 'lab' },
  gradeChoices: {},
  signaturePlaceholders: {},
  verificationIssues: {},
  planTable: {},
  planColumnDialog: { grade: 10, section: 'B' },
  classesTable: {},
  newClassDialog: { grade: '8' },
  classDeleteQuestion: { id: 'k1' },
  teachersTable: {},
  teacherDeleteQuestion: { id: 't1' },
  availability: { id: 't1' },
  teacherChoices: {},
  assignments: { classId: 'k1' },
  runPanel: {},
  mergeProgress: { progress, line: '{"phase":"cpsat","solutions":2}' },
  runningLines: { progress, stopping: false, elapsedMs: 4200 },
  timetableFindings: {},
  placedCount: {},
  missingBlocks: {},
  targetMap: { item: { placementKey: 'la-mat|0|0' }, days: [0, 1, 2, 3, 4], periodCount: 6 },
  dataSignature: {},
  boardEditor: { classId: 'k1' },
  classGroupChoices: {},
  boardGroups: { filter: null, eachClass: true },
  generalBoard: {},
  boardTeacher: { teacherId: 't1' },
  boardSubject: { byArea: false, choice: 'mat' },
  boardSpecialRooms: {},
  boardRoom: { roomId: 'lab' },
  boardFreeRooms: { day: 0, shiftId: 'manha' },
  boardSubstitutions: { teacherId: 't1', day: 0 },
  roomList: {},
  exportKinds: {},
  printWarnings: {},
  printPage: { selection, options, previewKey: null },
  defaultPrintSelection: {},
  changePrintSelection: { selection, field: 'kind', value: 'professores' },
  storedPrintOptions: { stored: '{"color":false}' },
  exportSavePath: { folder: '/exportar', name: 'Horário.pdf' },
  exportFolder: { path: '/exportar/Horário.pdf' },
  importGuess: {
    kind: 'professores',
    rows: [
      ['Código', 'Nome'],
      ['ZB', 'Zito Bila'],
    ],
  },
  importPreview: {
    kind: 'professores',
    rows: [
      ['Código', 'Nome'],
      ['ZB', 'Zito Bila'],
      ['ZB', ''],
    ],
    headerRow: 0,
    columns: ['code', 'name'],
  },
};

// In this order, each on the school as the calls before left it; each one is accepted. Arguments
// that name a record an earlier call made are looked up when their call comes.
const actions: { [N in ActionName]: ActionArgs<N> | (() => ActionArgs<N>) } = {
  movePlacement: { key: 'la-mat|0|0', day: 0, period: 1 },
  placeBlock: { lessonId: 'la-por', length: 1, day: 3, period: 1 },
  toggleLock: { key: 'la-por|3|1' },
  removePlacement: { key: 'la-mat|0|1' },
  setSchool: { field: 'name', value: 'Escola do Quadro' },
  setSignature: { index: 1, value: 'O Director' },
  setDayActive: { index: 5, value: true },
  setShift: { id: 'manha', field: 'duration', value: 40 },
  addShift: {},
  setRule: { field: 'seed', value: 7 },
  setSubject: { id: 'mat', field: 'sameGenderTeacher', value: true },
  addSubject: {},
  setRoom: { id: 'lab', field: 'capacity', value: 2 },
  addRoom: {},
  setPlanCell: { subjectId: 'mat', columnId: 'c7', value: 4 },
  addPlanColumn: { grade: 10, section: '' },
  setClass: { id: 'k1', field: 'room', value: 'Sala 3' },
  addClasses: { grade: 10, label: 'A', section: '', shiftId: 'manha', gender: 'auto' },
  setTeacher: { id: 't1', field: 'phone', value: '84 000 0000' },
  addTeacher: {},
  toggleUnavailable: { id: 't1', marks: ['0|manha|0'] },
  setLesson: { id: 'la-mat', field: 'hoursOverride', value: 3 },
  assignClassTeacher: { classId: 'k1', teacherId: 't2' },
  deleteLesson: { id: 'la-por' },
  addExtraLesson: { classId: 'k1', subjectId: 'por' },
  updateFromPlan: {},
  deletePlanRow: { subjectId: 'por' },
  addPlanRow: { subjectId: 'por' },
  deleteSubject: { id: 'cn' },
  deleteRoom: { id: 'lab' },
  deleteClass: { id: 'k2' },
  deleteTeacher: { id: 't3' },
  deletePlanColumn: { id: 'c7' },
  importRows: {
    kind: 'professores',
    rows: [
      ['Código', 'Nome'],
      ['ZB', 'Zito Bila'],
    ],
    headerRow: 0,
    columns: ['code', 'name'],
  },
  deleteShift: () => ({ id: store.currentDocument()!.shifts.at(-1)!.id }),
};

/** Each value as `export const NAME: TYPE<'NAME'> = VALUE;`, one line each; the errors by name. */
function shapeErrors(kind: 'Query' | 'Action', answers: [string, unknown][]): string[] {
  const lines = [
    `import type { ${kind}Answer } from './catalogue';`,
    ...answers.map(
      ([name, value]) =>
        `export const ${name}: ${kind}Answer<'${name}'> = ${JSON.stringify(value)};`,
    ),
  ];
  return typeErrors(lines.join('\n')).map((e) => `${answers[e.line - 2]?.[0]}: ${e.message}`);
}

describe('the shapes of what the core answers', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });

  it('gives documents whose records are the generated types, field for field', () => {
    store.openFromText(boardSchool, '/escolas/quadro.horario');
    // The optional fields too: a logo, and a timetable edited by hand.
    store.perform('setSchool', { field: 'logo', value: 'data:image/png;base64,iVBORw0K' });
    store.perform('toggleLock', { key: 'la-mat|0|0' });
    const written = store.documentText();
    expect(written).toContain('"edited"');
    const source = [
      "import type { SchoolDocument } from './generated/document';",
      `export const document: SchoolDocument = ${written};`,
    ].join('\n');
    expect(typeErrors(source).map((e) => e.message)).toEqual([]);
    store.close();
  });

  it('answers every query with its declared type', () => {
    store.openFromText(boardSchool, '/escolas/quadro.horario');
    const answers = wizardAnswers();
    const calls = { ...queries, wizardView: { answers }, wizardSchool: { answers } };
    const answered = Object.entries(calls).map(([name, args]): [string, unknown] => [
      name,
      store.query(name as QueryName, args as never),
    ]);
    expect(shapeErrors('Query', answered)).toEqual([]);
    store.close();
  });

  it('answers every action with its declared type', () => {
    store.openFromText(boardSchool, '/escolas/quadro.horario');
    const answered = Object.entries(actions).map(([name, args]): [string, unknown] => [
      name,
      store.perform(name as ActionName, (typeof args === 'function' ? args() : args) as never),
    ]);
    expect(shapeErrors('Action', answered)).toEqual([]);
    store.close();
  });
});

function wizardAnswers() {
  return store.query('wizardDefaults', { year: 2025 });
}
