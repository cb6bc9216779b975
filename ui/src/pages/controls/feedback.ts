// Confirmations, notifications and the one way pages run an edit: a refused edit shows the core's
// message in a red notification instead of throwing into React.
import { notifications } from '@mantine/notifications';
import { CoreError, perform } from '../../bridge';

/** The web view's yes/no question; true for yes. */
export function confirmQuestion(question: string): boolean {
  return window.confirm(question);
}

/** A red notification that stays until closed. */
export function notifyFailure(title: string, message: string): void {
  notifications.show({ title, message, color: 'red', autoClose: false });
}

/** Runs a named edit of the core as one undo step; false (after telling the user) when refused. */
export function edit(action: string, args: Record<string, unknown> = {}): boolean {
  try {
    perform(action, args);
    return true;
  } catch (e) {
    if (!(e instanceof CoreError)) throw e;
    notifyFailure('Alteração recusada', e.message);
    return false;
  }
}
