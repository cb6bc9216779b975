// The pages of the main window in the navigation bar's order: each page key with its navigation
// label (both the core's), its icon and its component.
import { memo, type ComponentType } from 'react';
import {
  IconBooks,
  IconCalendarTime,
  IconCalendarWeek,
  IconChalkboard,
  IconLink,
  IconPrinter,
  IconSchool,
  IconShieldCheck,
  IconTable,
  IconUsersGroup,
  type Icon,
} from '@tabler/icons-react';
import { pageLabels, type PageKey } from '../bridge';
import type { PageProps } from '../controls';
import { AssignmentsPage } from '../pages/AssignmentsPage';
import { CalendarPage } from '../pages/CalendarPage';
import { ClassesPage } from '../pages/ClassesPage';
import { PlanPage } from '../pages/PlanPage';
import { PrintPage } from '../export/PrintPage';
import { RunPanel } from '../board/RunPanel';
import { SchoolPage } from '../pages/SchoolPage';
import { SubjectsPage } from '../pages/SubjectsPage';
import { TeachersPage } from '../pages/TeachersPage';
import { VerificationPage } from '../pages/VerificationPage';

export interface PageEntry {
  key: PageKey;
  label: string;
  icon: Icon;
  component: ComponentType<PageProps>;
}

// What each page draws; its label and its place in the bar are the core's (pageLabels). Each
// page reads what it shows from the store itself, so the frame's renders pass it by.
const drawn: Record<PageKey, Pick<PageEntry, 'icon' | 'component'>> = {
  escola: { icon: IconSchool, component: SchoolPage },
  calendario: { icon: IconCalendarTime, component: CalendarPage },
  disciplinas: { icon: IconBooks, component: SubjectsPage },
  plano: { icon: IconTable, component: PlanPage },
  turmas: { icon: IconUsersGroup, component: ClassesPage },
  professores: { icon: IconChalkboard, component: TeachersPage },
  atribuicoes: { icon: IconLink, component: AssignmentsPage },
  verificacao: { icon: IconShieldCheck, component: VerificationPage },
  horario: { icon: IconCalendarWeek, component: RunPanel },
  impressao: { icon: IconPrinter, component: PrintPage },
};
export const pages: PageEntry[] = (Object.keys(pageLabels) as PageKey[]).map((key) => ({
  key,
  label: pageLabels[key],
  icon: drawn[key].icon,
  component: memo(drawn[key].component),
}));

/** The shortcut of the page at `index` of the navigation bar: Ctrl+1 … Ctrl+9, then Ctrl+0. */
export function pageShortcut(index: number): string {
  return `Ctrl+${(index + 1) % 10}`;
}

export function pageEntry(key: PageKey): PageEntry {
  return pages.find((p) => p.key === key) ?? pages[0];
}
