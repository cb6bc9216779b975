// The school document as the UI reads it from the core (the file's JSON keys). Read-only here:
// every change goes through `perform` in store.ts.

export interface SchoolInfo {
  name: string;
  locality: string;
  country: string;
  year: number;
  logo: string | null;
  primaryColor: string;
  accentColor: string;
  genderSeparation: boolean;
  genderSeparationFromGrade: number;
  signatures: string[];
}
export interface Day {
  name: string;
  active: boolean;
}
export interface Shift {
  id: string;
  name: string;
  start: string;
  duration: number;
  gap: number;
  periods: number;
  bigBreakAfter: number;
  bigBreakDuration: number;
}
export interface Room {
  id: string;
  name: string;
  capacity: number;
}
export type Pref = 'none' | 'early' | 'late';
export interface Subject {
  id: string;
  code: string;
  name: string;
  short: string;
  color: string;
  maxPerDay: number | null;
  double: boolean;
  roomId: string | null;
  roomHours: number | null;
  area: string;
  pref: Pref;
  sameGenderTeacher: boolean;
}
export interface PlanColumn {
  id: string;
  grade: number;
  section: string;
  source: string;
}
export interface PlanRow {
  subjectId: string;
  hours: Record<string, number | null>;
}
export type ClassGender = 'M' | 'F' | 'X';
export interface SchoolClass {
  id: string;
  name: string;
  grade: number;
  section: string;
  gender: ClassGender;
  shiftId: string;
  room: string;
  directorId: string | null;
}
export interface Teacher {
  id: string;
  code: string;
  name: string;
  gender: 'M' | 'F' | '';
  phone: string;
  subjects: string;
  maxPerWeek: number | null;
  maxPerDay: number | null;
  unavailable: string[];
}
export interface Lesson {
  id: string;
  classId: string;
  subjectId: string;
  teacherId: string | null;
  hoursOverride: number | null;
  manual: boolean;
}
export interface FixedPlacement {
  id: string;
  lessonId: string;
  day: number;
  period: number;
}
export interface Rules {
  maxPerDayDefault: number;
  teacherMaxPerDay: number;
  teacherMaxPerWeek: number;
  maxGapConsecutive: number;
  timeLimit: number;
  seed: number;
}
export interface Placement {
  lessonId: string;
  day: number;
  period: number;
  length: number;
  locked: boolean;
  inRoom?: boolean;
}
export interface UnplacedLesson {
  lessonId: string;
  length: number;
  message: string;
}
export interface Timetable {
  generatedAt: string;
  engine: string;
  seconds: number;
  provenMinimum: boolean;
  stoppedByUser: boolean;
  classGaps: number;
  teacherGaps?: number;
  teacherGapsLowerBound?: number;
  edited?: boolean;
  dataSignature: string;
  placements: Placement[];
  unplaced: UnplacedLesson[];
}
export interface SchoolDocument {
  format: 'calvara';
  version: number;
  school: SchoolInfo;
  days: Day[];
  shifts: Shift[];
  rooms: Room[];
  subjects: Subject[];
  plan: { columns: PlanColumn[]; rows: PlanRow[] };
  classes: SchoolClass[];
  teachers: Teacher[];
  lessons: Lesson[];
  fixed: FixedPlacement[];
  rules: Rules;
  timetable?: Timetable | null;
}
