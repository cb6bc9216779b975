// What the core computes about the open school for the frame: the data verification and the
// header texts.
import { docQuery } from './store';

export interface DataIssue {
  level: 'error' | 'warning';
  page: string;
  message: string;
}

/** The findings, and the number on each navigation entry by page key. */
export interface DataCheck {
  issues: DataIssue[];
  badges: Record<string, number>;
}

export function dataCheck(): DataCheck {
  return docQuery<DataCheck>('dataIssues');
}

/** What the header shows for the open school, and the name proposed when it is first saved. */
export interface FrameTexts {
  heading: string;
  fileState: string;
  saveSuggestion: string;
}

export function frameTexts(): FrameTexts {
  return docQuery<FrameTexts>('frameTexts');
}
