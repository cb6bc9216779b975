// The timetable board's views as the core answers them (core/api/board_views.h), one per tab.
import type { Choice } from './views';

/** A lesson box: the subject's short label in bold on its colour, and a second line. */
export interface BoardBox {
  title: string;
  line: string;
  color: string;
}
/** A line of a cell: a bold part, then the rest, and what its tooltip says in full. */
export interface BoardLine {
  bold: string;
  rest: string;
  tooltip?: string;
}
export interface BoardCell {
  boxes?: BoardBox[];
  lines?: BoardLine[];
  text?: string;
  /** A line under the rest ("+1 lugar(es)"). */
  note?: string;
  tone?: 'clash' | 'over' | 'free';
}
/** A shift's periods down, the active days across. */
export interface BoardGridView {
  title: string;
  labelHeader: string;
  labelWidth: number;
  /** Rows labelled "{n}.º " and the start time on one line. */
  startOnly: boolean;
  columns: string[];
  rows: { label: string; time: string }[];
  cells: (BoardCell | null)[][];
}

export interface EditorCard {
  key: string;
  lessonId: string;
  day: number;
  period: number;
  /** Rows the card spans (its length, cut at the shift's end). */
  span: number;
  length: 1 | 2;
  locked: boolean;
  color: string;
  title: string;
  teacher: string;
  /** Moved since the timetable it was adjusted from: "Antes: Segunda 2.º"; null otherwise. */
  moved: string | null;
}
export interface EditorChip {
  lessonId: string;
  length: 1 | 2;
  label: string;
  color: string;
}
export interface ClassEditorView {
  classes: Choice[];
  classId: string | null;
  days: { index: number; name: string }[];
  periods: { label: string; time: string }[];
  cards: EditorCard[];
  chips: EditorChip[];
}

export interface ClassGroupChoices {
  levels: Choice[];
  grades: Choice[];
  sections: Choice[] | null;
  genders: Choice[] | null;
}
/** The texts of a lesson on the general board; the first entry stands for none. */
export interface GeneralBoardLesson {
  text: string;
  color?: string;
  tooltip?: string;
}
/** An occupied, striped or greyed cell: its lesson entry and how it is drawn. */
export type GeneralBoardCell = [lesson: number, state: 'lesson' | 'conflict' | 'beyond'];
export interface GeneralBoardView {
  label: string;
  /** Before the text of a striped cell ("⚠ "). */
  conflictMark: string;
  /** Columns per day. */
  periods: number;
  days: string[];
  lessons: GeneralBoardLesson[];
  rows: { classId: string; name: string; cells: (GeneralBoardCell | null)[] }[];
}
export interface ClassGroupsView {
  heading: string;
  empty: string | null;
  board?: GeneralBoardView;
  classes?: { name: string; detail: string; grid: BoardGridView | null }[];
}

export interface TeacherBoardView {
  teachers: Choice[];
  teacherId: string | null;
  total: string | null;
  sections: BoardGridView[];
}
export interface SubjectBoardView {
  subjects: Choice[];
  areas: Choice[];
  subjectId: string | null;
  area: string | null;
  noArea: string | null;
  badge: string | null;
  sections: BoardGridView[];
}
export interface SpecialRoomsView {
  empty: string | null;
  rooms: { title: string; capacity: string; empty: string | null; sections: BoardGridView[] }[];
}
export interface RoomBoardView {
  groups: { group: string; items: Choice[] }[];
  roomId: string | null;
  empty: string | null;
  badge: string | null;
  sections: { heading: string; grid: BoardGridView }[];
}
export interface FreeRoomsBoardView {
  days: Choice[];
  shifts: Choice[];
  day: number | null;
  shiftId: string | null;
  empty: string | null;
  /** Least width of the table, in px. */
  width: number;
  rooms: string[];
  rows: { label: string; time: string }[];
  cells: { text: string; free: boolean }[][];
}
export interface SubstitutionsView {
  teachers: Choice[];
  days: Choice[];
  teacherId: string | null;
  day: number | null;
  empty: string | null;
  items: {
    heading: string;
    candidates: { label: string; color: string; outline: boolean; tooltip: string }[];
    none: string | null;
  }[];
}
