// What the core's queries answer for the pages to show, as JSON ready to draw: texts, labels,
// badges, questions. The core computes all of it (core/api); the pages only show it.

import type { PageKey } from './generated/navigation';

export interface Choice {
  value: string;
  label: string;
}

/** A badge with its colour, and its tooltip where it has one. */
export interface BadgeView {
  text: string;
  color: string;
  tooltip?: string | null;
}

export interface ShiftRowView {
  id: string;
  times: string | null;
  timeLines: string[];
  periodLines: string[];
  canDelete: boolean;
  deleteTooltip: string;
}

/** A finding of the verification with the page on which it is mended. */
export interface IssueView {
  page: PageKey;
  pageLabel: string;
  message: string;
}
export interface VerificationView {
  errors: IssueView[];
  warnings: IssueView[];
}

export interface DataIssue {
  level: 'error' | 'warning';
  page: PageKey;
  message: string;
}
/** The findings, and the number on each navigation entry by page key. */
export interface DataCheck {
  issues: DataIssue[];
  badges: Partial<Record<PageKey, number>>;
  /** Each page's own findings, errors first; pages without any are left out. */
  findings: Partial<Record<PageKey, Omit<DataIssue, 'page'>[]>>;
}

/** What the header shows for the open school, and the name proposed when it is first saved. */
export interface FrameTexts {
  heading: string;
  fileState: string;
  saveSuggestion: string;
}

export interface PlanColumnView {
  id: string;
  label: string;
  tooltip: [string, string];
  deleteQuestion: string;
}
export interface PlanRowView {
  subjectId: string;
  code: string;
  name: string;
  hours: (number | null)[];
}
export interface PlanTableView {
  columns: PlanColumnView[];
  rows: PlanRowView[];
  totals: number[];
  addable: Choice[];
}

/** The dialog "Nova coluna do plano"; `grade` is what the typed grade gives. */
export interface PlanColumnDialogView {
  grade: number;
  sectionEnabled: boolean;
  /** The plan has that column already. */
  exists: boolean;
}

export interface ClassRowView {
  id: string;
  name: string;
  grade: number;
  gradeLabel: string;
  section: string;
  /** The sections to choose from; null for a grade without sections. */
  sectionChoices: Choice[] | null;
  gender: string;
  shiftId: string;
  room: string;
  directorId: string | null;
  badge: BadgeView;
}
export interface ClassesTableView {
  description: string;
  sections: string[];
  shifts: Choice[];
  directors: Choice[];
  rows: ClassRowView[];
}
/** The dialog "Nova turma"; `grade` is what the typed grade gives. */
export interface NewClassDialogView {
  grade: number;
  labelCaption: string;
  autoGender: string;
  showSection: boolean;
}

export interface TeacherRowView {
  id: string;
  code: string;
  name: string;
  gender: string;
  subjects: string;
  phone: string;
  maxPerWeek: number | null;
  maxPerDay: number | null;
  load: BadgeView;
  marksLabel: string;
}
export interface TeachersTableView {
  weekPlaceholder: string;
  dayPlaceholder: string;
  rows: TeacherRowView[];
}

export interface AvailabilityCellView {
  mark: string;
  marked: boolean;
  tooltip: string;
  label: string;
}
export interface AvailabilityGridView {
  shiftId: string;
  name: string;
  days: { heading: string; label: string; marks: string[] }[];
  rows: { heading: string; cells: AvailabilityCellView[] }[];
}
export interface AvailabilityView {
  title: string;
  grids: AvailabilityGridView[];
}

export interface AssignmentRowView {
  id: string;
  className: string;
  code: string;
  name: string;
  color: string;
  plan: number;
  hoursOverride: number | null;
  hours: number;
  teacherId: string | null;
  teacherLabel: string | null;
  warning: string | null;
  canDelete: boolean;
  missingTeacher: boolean;
}
export interface AssignmentsView {
  withoutTeacher: number;
  /** Shown instead of the rows when there are none. */
  emptyText: string | null;
  classes: Choice[];
  extraSubjects: Choice[];
  rows: AssignmentRowView[];
}
/** Which rows of "Atribuições" are shown. */
export interface AssignmentFilter {
  classId: string | null;
  teacherId: string | null;
  withoutTeacher: boolean;
}

export interface RunBadgeView {
  label: string;
  color: string;
  tooltip: string | null;
}
export interface RunPanelView {
  open: boolean;
  title?: string;
  description?: string;
  hasTimetable?: boolean;
  runDisabled?: boolean;
  generateLabel?: string;
  recalcLabel?: string | null;
  recalcTooltip?: string;
  adjustLabel?: string | null;
  adjustTooltip?: string;
  dataErrors?: { title: string; lines: string[]; button: string } | null;
  confirmKeepLocked?: string | null;
  confirmFresh?: string | null;
  summary?: {
    badges: RunBadgeView[];
    generated: string;
    outOfDate: string | null;
    findings: string[];
  } | null;
  missing?: {
    title: string;
    advice: string;
    reasons: string[];
    showMore: string | null;
    showLess: string;
  } | null;
  /** What moved since the timetable "Reajustar" started from; null without one. */
  changes?: {
    summary: string;
    title: string;
    items: { lesson: string; from: string; to: string }[];
    shown: number;
    showMore: string | null;
    showLess: string;
  } | null;
  empty?: string | null;
}

/** The progress lines of a run merged key by key. */
export type RunProgress = Record<string, unknown>;

/** The two lines of the running box. */
export interface RunningLines {
  status: string;
  elapsed: string;
}

/** What leaving a number cell does: what it shows, and whether `value` is stored. */
export interface NumberCellOutcome {
  shown: string;
  commit: boolean;
  value: number | null;
}

/** A finding of the timetable checker, with the cells of the board it concerns. */
export interface TimetableFinding {
  code: string;
  message: string;
  cells: { classId?: string; teacherId?: string; day?: number; period?: number }[];
}
export interface PlacedCount {
  placed: number;
  total: number;
}
export interface MissingBlock {
  lessonId: string;
  missing: number;
  blockLength: number;
}
/** What is dragged on the board: a placed block by its key, or a block still to place. */
export type DragItem = { placementKey: string } | { lessonId: string; length: 1 | 2 };
/** Whether a drop on "day|period" is allowed, and why not. */
export type TargetMap = Record<string, { ok: true } | { ok: false; reason: string }>;

/** A room of the school: a special room, or the room a class is taught in. */
export interface RoomEntryView {
  kind: 'special' | 'class';
  id: string;
  name: string;
  capacity: number;
}
/** The class-group filter of the board and the printing page; null fields do not filter. */
export interface ClassGroupFilter {
  level?: string | null;
  grade?: number | null;
  section?: string | null;
  gender?: string | null;
}

/** A kind of printed sheet the printing page offers. */
export interface ExportKindView {
  kind: string;
  label: string;
  hint: string;
  needsTimetable: boolean;
}
/** Which sheets to print; only the keys a kind reads need be given. */
export interface ExportSelection {
  kind: string;
  classIds?: string[];
  teacherIds?: string[];
  roomIds?: string[];
  subjectMode?: 'disciplina' | 'area';
  subjectId?: string | null;
  area?: string | null;
  teacherId?: string | null;
  day?: number | null;
  filter?: ClassGroupFilter | null;
  /** Only the sheets changed since the timetable it was adjusted from. */
  changedOnly?: boolean;
}
export interface PrintOptions {
  color?: boolean;
  signatures?: boolean;
  teacherLabel?: 'name' | 'code' | 'none';
  paper?: 'A4' | 'A3' | null;
  orientation?: 'landscape' | 'portrait' | null;
}

/** A warning of the printing page about the stored timetable. */
export interface PrintWarning {
  color: 'yellow' | 'red';
  text: string;
}
/** Choices under group headings, as Mantine's selects take them. */
export interface ChoiceGroup {
  group: string;
  items: Choice[];
}
/** What box "2. Escolha" offers; only the chosen kind's keys are present. */
export interface PrintChoices {
  classes?: Choice[];
  /** The chosen classes that still pass the filter. */
  classIds?: string[];
  classPlaceholder?: string;
  teachers?: Choice[];
  rooms?: ChoiceGroup[];
  subjects?: Choice[];
  areas?: Choice[];
  areaPlaceholder?: string;
  days?: Choice[];
  /** The chosen day's value in `days`. */
  day?: string | null;
  /** "Só as folhas que mudaram (n)", for a timetable adjusted from another. */
  changed?: { label: string; description: string; checked: boolean };
}
/** The printing page for one choice. */
export interface PrintPageView {
  kinds: (Choice & { hint: string })[];
  choices: PrintChoices;
  /** Whether "Professor nos horários" is offered. */
  teacherLabel: boolean;
  signatures: { label: string; enabled: boolean; checked: boolean };
  sheets: number;
  /** "{n} folha(s)", or null when the kind needs a timetable the school has not. */
  badge: string | null;
  missing: string | null;
  incomplete: string | null;
  fileNames: { pdf: string; xlsx: string };
  /** The choice key; a preview made under another one is stale. */
  key: string;
  stale: boolean;
}

/** The lists "Importar…" brings in, by the page that imports them. */
export type ImportKind = 'professores' | 'turmas' | 'disciplinas' | 'atribuicoes';
/** A sheet's header row and the field of each of its columns ('' for none), guessed. */
export interface ImportGuess {
  headerRow: number;
  columns: string[];
  /** The fields of the kind, in their order: what a column may be mapped to. */
  fields: { key: string; label: string }[];
}
/** What each row after the header row becomes (values by field), or why it is left out. */
export interface ImportPreview {
  rows: { line: number; values: string[]; problem: string }[];
  imported: number;
}

/** A line of the report of a FET file's import: what did not map, and how many things. */
export interface FetReportLine {
  kind: string;
  message: string;
  count: number;
}
