// What the user is told and asked: confirmations, notifications, and the one way pages run an
// edit, in which a refused edit shows the core's message in a red notification instead of
// throwing into React.
import { Button } from '@mantine/core';
import { notifications } from '@mantine/notifications';
import { CoreError, perform, type ActionAnswer, type ActionArgs, type ActionName } from '../bridge';

/** The web view's yes/no question; true for yes. */
export function confirmQuestion(question: string): boolean {
  return window.confirm(question);
}

export interface Notice {
  title: string;
  /** One or more lines. */
  message: string;
  color: 'red' | 'green' | 'yellow';
  /** Stays until closed (failures do). */
  stays?: boolean;
  /** Seconds before it closes itself, when not Mantine's default. */
  closeAfter?: number;
  /** A small button under the message; pressing it also closes the notification. */
  action?: { label: string; onClick: () => void };
}

/** A notification at the top right, below the header. */
export function notify({ title, message, color, stays = false, closeAfter, action }: Notice): void {
  const id = notifications.show({
    title,
    message: (
      <>
        <span style={{ whiteSpace: 'pre-line' }}>{message}</span>
        {action && (
          <Button
            display="block"
            size="compact-xs"
            variant="light"
            color={color}
            mt={6}
            onClick={() => {
              notifications.hide(id);
              action.onClick();
            }}
          >
            {action.label}
          </Button>
        )}
      </>
    ),
    color,
    autoClose: stays ? false : closeAfter === undefined ? undefined : closeAfter * 1000,
  });
}

/** A red notification that stays until closed; `error` is a message or what was thrown. */
export function notifyFailure(title: string, error: unknown): void {
  const message = error instanceof Error ? error.message : String(error);
  notify({ title, message, color: 'red', stays: true });
}

/**
 * Runs a named edit of the core as one undo step, on whatever page: null (after telling the user
 * why, in a red notification titled `refusedTitle`) when the core refuses it; otherwise what the
 * action answers, null for most (some give a notification's message).
 */
export function edit<N extends ActionName>(
  action: N,
  args: ActionArgs<N>,
  refusedTitle = 'Alteração recusada',
): { answer: ActionAnswer<N> | null } | null {
  try {
    return { answer: perform(action, args as never) };
  } catch (e) {
    if (!(e instanceof CoreError)) throw e;
    notifyFailure(refusedTitle, e);
    return null;
  }
}
