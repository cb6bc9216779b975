// The frame's keyboard shortcuts: Ctrl+S (or the command key) saves wherever the focus is;
// Ctrl+Z and Ctrl+Y undo and redo, except where the focus edits text and the keys keep their
// ordinary meaning there; Ctrl+1 … Ctrl+9 and Ctrl+0 open the ten pages.
import { useEffect } from 'react';

const TEXT_INPUT_TYPES = new Set([
  'text',
  'number',
  'search',
  'email',
  'tel',
  'url',
  'password',
  '',
]);

function editsText(element: Element | null): boolean {
  if (!(element instanceof HTMLElement)) return false;
  if (element instanceof HTMLTextAreaElement || element.isContentEditable) return true;
  if (element instanceof HTMLInputElement) {
    return TEXT_INPUT_TYPES.has((element.getAttribute('type') ?? '').toLowerCase());
  }
  return false;
}

export interface ShortcutActions {
  save: () => void;
  undo: () => void;
  redo: () => void;
  /** Opens the page at this index of the navigation bar (0 to 9). */
  page: (index: number) => void;
}

/** Listens while `enabled` (a school is open). */
export function useShortcuts(enabled: boolean, actions: ShortcutActions): void {
  useEffect(() => {
    if (!enabled) return undefined;
    const onKey = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      const key = event.key.toLowerCase();
      // By the key's place, so layouts whose digit row types other characters work alike.
      const digit = /^Digit(\d)$/.exec(event.code);
      if (digit) {
        event.preventDefault();
        actions.page((Number(digit[1]) + 9) % 10);
      } else if (key === 's') {
        event.preventDefault();
        actions.save();
      } else if ((key === 'z' || key === 'y') && !editsText(document.activeElement)) {
        event.preventDefault();
        if (key === 'z') actions.undo();
        else actions.redo();
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [enabled, actions]);
}
