// The one registry of the pages of the main window: each page key with its navigation label,
// icon and component, in the navigation bar's order.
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
import type { PageKey } from '../bridge';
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

// Each page reads what it shows from the store itself, so the frame's renders pass it by.
const entries: PageEntry[] = [
  { key: 'escola', label: 'Escola', icon: IconSchool, component: SchoolPage },
  {
    key: 'calendario',
    label: 'Calendário e turnos',
    icon: IconCalendarTime,
    component: CalendarPage,
  },
  { key: 'disciplinas', label: 'Disciplinas e salas', icon: IconBooks, component: SubjectsPage },
  { key: 'plano', label: 'Plano de estudos', icon: IconTable, component: PlanPage },
  { key: 'turmas', label: 'Turmas', icon: IconUsersGroup, component: ClassesPage },
  { key: 'professores', label: 'Professores', icon: IconChalkboard, component: TeachersPage },
  { key: 'atribuicoes', label: 'Atribuições', icon: IconLink, component: AssignmentsPage },
  { key: 'verificacao', label: 'Verificação', icon: IconShieldCheck, component: VerificationPage },
  { key: 'horario', label: 'Horário', icon: IconCalendarWeek, component: RunPanel },
  { key: 'impressao', label: 'Impressão', icon: IconPrinter, component: PrintPage },
];
export const pages: PageEntry[] = entries.map((entry) => ({
  ...entry,
  component: memo(entry.component),
}));

/** The shortcut of the page at `index` of the navigation bar: Ctrl+1 … Ctrl+9, then Ctrl+0. */
export function pageShortcut(index: number): string {
  return `Ctrl+${(index + 1) % 10}`;
}

export function pageEntry(key: PageKey): PageEntry {
  return pages.find((p) => p.key === key) ?? pages[0];
}
