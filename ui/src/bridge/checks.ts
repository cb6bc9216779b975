// What the core computes about the open school for the frame: the data verification and the
// header texts.
import { query } from './store';

export interface DataIssue {
  level: 'error' | 'warning';
  page: string;
  message: string;
}

export function dataIssues(): DataIssue[] {
  return query<DataIssue[]>('dataIssues');
}

/** The number on each navigation entry, by page key. */
export function navigationBadges(): Record<string, number> {
  return query<Record<string, number>>('navigationBadges');
}

/** What the header shows for the open school, and the name proposed when it is first saved. */
export interface FrameTexts { heading: string; fileState: string; saveSuggestion: string }

export function frameTexts(): FrameTexts {
  return query<FrameTexts>('frameTexts');
}
