// What every page of the main window receives from the frame.
import { createContext } from 'react';
import type { PageKey } from '../bridge';

export interface PageProps {
  /** Makes another page the current one (the verification rows, the run panel's way there). */
  goTo: (page: PageKey) => void;
}

/** The page the frame shows, whose findings its header lists. */
export const CurrentPage = createContext<PageKey | null>(null);
