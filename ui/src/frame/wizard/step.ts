// What each step of the "Nova escola" wizard gets: the answers so far, the core's view of them,
// and the way to change them (on a copy, so React sees a new value).
import type { WizardAnswers, WizardView } from '../../bridge';

export interface StepProps {
  answers: WizardAnswers;
  view: WizardView;
  change: (edit: (answers: WizardAnswers) => void) => void;
}
