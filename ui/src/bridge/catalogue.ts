// The one catalogue of what the UI asks for by name: the core's actions (edits, one undo step
// each) and queries, and the shell's commands, each with its arguments and its answer. The names
// are those the core and the shell register; catalogue.test.ts holds the three lists against
// theirs, so a renamed or removed name fails a test rather than a click.
import type {
  Day,
  Lesson,
  Room,
  Rules,
  SchoolClass,
  SchoolInfo,
  Shift,
  Subject,
  Teacher,
} from './document';
import type {
  AssignmentFilter,
  AssignmentsView,
  AvailabilityView,
  Choice,
  ClassGroupFilter,
  ClassesTableView,
  DataCheck,
  DragItem,
  ExportKindView,
  ExportSelection,
  FrameTexts,
  MissingBlock,
  NewClassDialogView,
  NumberCellOutcome,
  PlacedCount,
  PlanColumnDialogView,
  PlanTableView,
  PrintOptions,
  PrintPageView,
  PrintWarning,
  RoomEntryView,
  RunningLines,
  RunPanelView,
  RunProgress,
  ShiftRowView,
  TargetMap,
  TeachersTableView,
  TimetableFinding,
  VerificationView,
} from './views';
import type {
  ClassEditorView,
  ClassGroupChoices,
  ClassGroupsView,
  FreeRoomsBoardView,
  GeneralBoardView,
  RoomBoardView,
  SpecialRoomsView,
  SubjectBoardView,
  SubstitutionsView,
  TeacherBoardView,
} from './boardViews';
import type { FieldKey, FieldRule } from './fields';
import type { WizardAnswers, WizardNumberField, WizardView } from './wizard';

/** The arguments an entry takes and what it answers: types only, never read at run time. */
interface Entry<Args, Answer> {
  readonly args: Args;
  readonly answer: Answer;
}
const entry = <Args, Answer>() => ({}) as Entry<Args, Answer>;

type None = Record<string, never>;
type ById = { id: string };
type FieldEdit<Record> = { field: keyof Record & string; value: unknown };
type ListFieldEdit<Record> = ById & FieldEdit<Record>;
/** The school as the printed sheets show it. */
type PrintSchool = Pick<
  SchoolInfo,
  'name' | 'locality' | 'year' | 'logo' | 'primaryColor' | 'accentColor' | 'signatures'
>;

export const actions = {
  setSchool: entry<FieldEdit<SchoolInfo>, null>(),
  setSignature: entry<{ index: number; value: string }, null>(),
  setDayActive: entry<{ index: number; value: Day['active'] }, null>(),
  setShift: entry<ListFieldEdit<Shift>, null>(),
  addShift: entry<None, null>(),
  deleteShift: entry<ById, null>(),
  setRule: entry<FieldEdit<Rules>, null>(),
  setSubject: entry<ListFieldEdit<Subject>, null>(),
  addSubject: entry<None, null>(),
  deleteSubject: entry<ById, null>(),
  setRoom: entry<ListFieldEdit<Room>, null>(),
  addRoom: entry<None, null>(),
  deleteRoom: entry<ById, null>(),
  setPlanCell: entry<{ subjectId: string; columnId: string; value: number | null }, null>(),
  addPlanRow: entry<{ subjectId: string }, null>(),
  deletePlanRow: entry<{ subjectId: string }, null>(),
  addPlanColumn: entry<{ grade: number; section: string }, null>(),
  deletePlanColumn: entry<ById, null>(),
  setClass: entry<ListFieldEdit<SchoolClass>, null>(),
  addClasses: entry<
    { grade: number; label: string; section: string; shiftId: string; gender: string },
    null
  >(),
  deleteClass: entry<ById, null>(),
  setTeacher: entry<ListFieldEdit<Teacher>, null>(),
  addTeacher: entry<None, null>(),
  deleteTeacher: entry<ById, null>(),
  toggleUnavailable: entry<ById & { marks: string[] }, null>(),
  setLesson: entry<ListFieldEdit<Lesson>, null>(),
  deleteLesson: entry<ById, null>(),
  assignClassTeacher: entry<{ classId: string; teacherId: string }, null>(),
  addExtraLesson: entry<{ classId: string; subjectId: string }, null>(),
  /** Answers with the message of the notification that reports what changed. */
  updateFromPlan: entry<None, string>(),
  movePlacement: entry<{ key: string; day: number; period: number }, null>(),
  placeBlock: entry<{ lessonId: string; length: number; day: number; period: number }, null>(),
  removePlacement: entry<{ key: string }, null>(),
  toggleLock: entry<{ key: string }, null>(),
};

export const queries = {
  // The frame and the files.
  frameTexts: entry<None, FrameTexts>(),
  dataIssues: entry<None, DataCheck>(),
  fileName: entry<{ path: string }, string>(),
  saveDialogFileName: entry<{ suggested: string }, string>(),
  withSchoolExtension: entry<{ path: string }, string>(),
  recentWith: entry<{ list: string[]; path: string }, string[]>(),
  recentWithout: entry<{ list: string[]; path: string }, string[]>(),
  parseRecentList: entry<{ stored: string }, string[]>(),
  // The new-school wizard.
  wizardDefaults: entry<{ year: number }, WizardAnswers>(),
  wizardView: entry<{ answers: WizardAnswers }, WizardView>(),
  wizardSchool: entry<{ answers: WizardAnswers }, string>(),
  wizardEntry: entry<{ field: WizardNumberField; text: string; previous: number }, number>(),
  sectionName: entry<{ section: string }, string>(),
  // The fields and the editing cells.
  fieldRules: entry<{ form: string }, FieldRule[]>(),
  leaveNumberCell: entry<
    { typed: string; stored: number | null; field: FieldKey },
    NumberCellOutcome
  >(),
  textCellMessage: entry<{ field: FieldKey; text: string }, string | null>(),
  // The data pages.
  shiftRows: entry<None, ShiftRowView[]>(),
  curricularAreas: entry<None, string[]>(),
  roomUsage: entry<None, Record<string, string>>(),
  subjectDeleteQuestion: entry<ById, string>(),
  roomDeleteQuestion: entry<ById, string>(),
  gradeChoices: entry<None, Choice[]>(),
  planTable: entry<None, PlanTableView>(),
  planColumnDialog: entry<{ grade: number | string; section: string }, PlanColumnDialogView>(),
  classesTable: entry<None, ClassesTableView>(),
  newClassDialog: entry<{ grade: number | string }, NewClassDialogView>(),
  classDeleteQuestion: entry<ById, string>(),
  teachersTable: entry<None, TeachersTableView>(),
  teacherDeleteQuestion: entry<ById, string>(),
  availability: entry<ById, AvailabilityView>(),
  teacherChoices: entry<None, Choice[]>(),
  assignments: entry<Partial<AssignmentFilter>, AssignmentsView>(),
  verificationIssues: entry<None, VerificationView>(),
  // The run panel and the timetable.
  runPanel: entry<None, RunPanelView>(),
  mergeProgress: entry<{ progress: RunProgress; line: string }, RunProgress>(),
  runningLines: entry<
    { progress: RunProgress; stopping: boolean; elapsedMs: number },
    RunningLines
  >(),
  timetableFindings: entry<None, TimetableFinding[]>(),
  placedCount: entry<None, PlacedCount>(),
  missingBlocks: entry<None, MissingBlock[]>(),
  targetMap: entry<{ item: DragItem; days: number[]; periodCount: number }, TargetMap>(),
  dataSignature: entry<None, string>(),
  // The board's tabs, each a view of the stored placements; an absent or null choice gives the
  // tab's default.
  boardEditor: entry<{ classId?: string | null }, ClassEditorView>(),
  classGroupChoices: entry<None, ClassGroupChoices>(),
  boardGroups: entry<{ filter: ClassGroupFilter | null; eachClass?: boolean }, ClassGroupsView>(),
  generalBoard: entry<None, GeneralBoardView>(),
  boardTeacher: entry<{ teacherId?: string | null }, TeacherBoardView>(),
  boardSubject: entry<{ byArea?: boolean; choice?: string | null }, SubjectBoardView>(),
  boardSpecialRooms: entry<None, SpecialRoomsView>(),
  boardRoom: entry<{ roomId?: string | null }, RoomBoardView>(),
  boardFreeRooms: entry<{ day?: number | null; shiftId?: string | null }, FreeRoomsBoardView>(),
  boardSubstitutions: entry<
    { teacherId?: string | null; day?: number | null },
    SubstitutionsView
  >(),
  roomList: entry<None, RoomEntryView[]>(),
  // Printing.
  exportKinds: entry<None, ExportKindView[]>(),
  /** The school as the renderers print it: the "school" of render_pdf and render_xlsx. */
  printSchool: entry<None, PrintSchool>(),
  /** The sheets of the choice, laid out for the renderers. */
  sheetBatch: entry<{ selection: ExportSelection; options: PrintOptions }, unknown>(),
  printWarnings: entry<None, PrintWarning[]>(),
  printPage: entry<
    { selection: ExportSelection; options: PrintOptions; previewKey: string | null },
    PrintPageView
  >(),
  defaultPrintSelection: entry<None, ExportSelection>(),
  /** The choice after the control of `field` took `value` (a day as its choice's value). */
  changePrintSelection: entry<
    { selection: ExportSelection; field: keyof ExportSelection & string; value: unknown },
    ExportSelection
  >(),
  /** The options the stored text (null: nothing stored) gives. */
  storedPrintOptions: entry<{ stored: string | null }, PrintOptions>(),
  exportSavePath: entry<{ folder: string | null; name: string }, string>(),
  withExportExtension: entry<{ path: string; extension: 'pdf' | 'xlsx' }, string>(),
  /** The folder to remember after saving to `path`, or null to keep the one remembered. */
  exportFolder: entry<{ path: string }, string | null>(),
};

// A command's argument names are kept at run time too, for the test that holds them against the
// command table.
const command = <Args extends object, Answer>(...argNames: (keyof Args & string)[]) => ({
  ...entry<Args, Answer>(),
  argNames,
});

type Path = { path: string };
type Dialog = { title: string; filterName: string; extensions: string };
/** The sheets of a sheetBatch answer, with the school and the options they were laid out for. */
type Render = { sheets: unknown[]; school: PrintSchool; options: PrintOptions };

export const commands = {
  load_document: command<Path, string>('path'),
  save_document: command<Path & { content: string }, null>('path', 'content'),
  backups_folder: command<None, string>(),
  /** The image as a data URL. */
  read_image: command<Path, string>('path'),
  save_export: command<Path & { dataBase64: string }, null>('path', 'dataBase64'),
  open_export: command<Path, null>('path'),
  take_file_to_open: command<None, string | null>(),
  /** The chosen path, or null when cancelled. */
  open_dialog: command<Dialog, string | null>('title', 'filterName', 'extensions'),
  save_dialog: command<Dialog & { proposedName: string }, string | null>(
    'title',
    'filterName',
    'extensions',
    'proposedName',
  ),
  close_window: command<None, null>(),
  /** The engine's result text. */
  run_solver: command<{ problem: string }, string>('problem'),
  stop_solver: command<None, null>(),
  /** The file's bytes in base64, for save_export. */
  render_pdf: command<Render, string>('sheets', 'school', 'options'),
  render_xlsx: command<Render, string>('sheets', 'school', 'options'),
  /** The unsaved school for the recovery copy; `path` "" for a school never saved. */
  keep_unsaved: command<Path & { content: string }, null>('path', 'content'),
  forget_unsaved: command<None, null>(),
  /** The recovery copy a signal left, after the shell's question; null when none or declined. */
  take_recovery_copy: command<None, { path: string | null; content: string } | null>(),
};

/**
 * The shell's events, each with a text payload: "solver-progress" (one progress line of the
 * engine), "close-requested" (the window's close was asked for; close_window lets it go) and
 * "open-file" (a second start named a file, which take_file_to_open gives).
 */
export type EventName = 'solver-progress' | 'close-requested' | 'open-file';

/** The arguments of a call, which may be left out when the entry takes none. */
export type ArgsParam<Args> = Record<string, never> extends Args ? [args?: Args] : [args: Args];

export type ActionName = keyof typeof actions;
export type ActionArgs<N extends ActionName> = (typeof actions)[N]['args'];
export type ActionAnswer<N extends ActionName> = (typeof actions)[N]['answer'];

export type QueryName = keyof typeof queries;
export type QueryArgs<N extends QueryName> = (typeof queries)[N]['args'];
export type QueryAnswer<N extends QueryName> = (typeof queries)[N]['answer'];

export type CommandName = keyof typeof commands;
export type CommandArgs<N extends CommandName> = (typeof commands)[N]['args'];
export type CommandAnswer<N extends CommandName> = (typeof commands)[N]['answer'];
