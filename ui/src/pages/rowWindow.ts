// Rows of a long table drawn only where the scroll frame shows them: the rows outside the view are
// replaced by two spacer rows of their height, so the sticky header and first column stay as they
// are. Rows must keep one fixed height. Short tables are drawn whole.
import { useEffect, useState, type RefObject } from 'react';

const ALWAYS_WHOLE = 80; // rows; below this drawing everything costs less than tracking scrolls
const MARGIN = 12; // rows drawn beyond each edge of the view

export interface RowWindow {
  start: number;
  end: number;
  before: number; // spacer heights in pixels
  after: number;
}

/** The part of `count` rows of `rowHeight` pixels to draw in the scroll frame around `anchor`. */
export function useRowWindow(anchor: RefObject<HTMLElement>, count: number, rowHeight: number): RowWindow {
  const [view, setView] = useState({ top: 0, height: 1200 });
  useEffect(() => {
    const frame = anchor.current?.closest<HTMLElement>('.calvara-scroll-frame');
    if (!frame) return;
    const update = () => setView({ top: frame.scrollTop, height: frame.clientHeight || 1200 });
    update();
    frame.addEventListener('scroll', update, { passive: true });
    const observer = new ResizeObserver(update);
    observer.observe(frame);
    return () => {
      frame.removeEventListener('scroll', update);
      observer.disconnect();
    };
  }, [anchor]);
  if (count <= ALWAYS_WHOLE) return { start: 0, end: count, before: 0, after: 0 };
  const start = Math.max(0, Math.floor(view.top / rowHeight) - MARGIN);
  const end = Math.min(count, Math.ceil((view.top + view.height) / rowHeight) + MARGIN);
  return { start, end, before: start * rowHeight, after: (count - end) * rowHeight };
}
