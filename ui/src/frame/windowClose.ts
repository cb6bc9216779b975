// Closing the window: the shell holds the close back and sends "close-requested"; the frame lets
// it go ahead ("close_window") at once when nothing is unsaved, or after the same question and
// save as "Fechar escola". A close the user called off leaves the window open.
import { useEffect, useRef } from 'react';
import { invoke, listen } from '../bridge';

function allowClose(): void {
  invoke('close_window').catch(() => undefined);
}

/** `closeOpenSchool` resolves false when the school stays open. */
export function useWindowClose(closeOpenSchool: () => Promise<boolean>): void {
  const latest = useRef(closeOpenSchool);
  latest.current = closeOpenSchool;
  useEffect(() => {
    let asking = false;
    return listen('close-requested', () => {
      if (asking) return;
      asking = true;
      latest
        .current()
        .then((closed) => closed && allowClose())
        .finally(() => {
          asking = false;
        });
    });
  }, []);
}
