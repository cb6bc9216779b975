// The rows of a long table drawn only where its scroll frame shows them: two spacer rows of the
// right height stand for the rest, so the frame's sticky header and first column stay as they
// are and the scroll bar keeps its length. Rows must keep one fixed height. Short tables are
// drawn whole.
import { useEffect, useRef, useState, type ReactNode } from 'react';

const ALWAYS_WHOLE = 30; // rows; below this drawing everything costs less than tracking scrolls
const MARGIN = 6; // rows drawn beyond each edge of the view

export interface WindowedRowsProps<T> {
  rows: T[];
  rowHeight: number;
  /** The number of cells of a row, for the spacers. */
  columns: number;
  /** Tables of fewer rows are drawn whole (30 unless said: rows of few cells). */
  wholeBelow?: number;
  children: (row: T) => ReactNode;
}

export function WindowedRows<T>({
  rows,
  rowHeight,
  columns,
  wholeBelow = ALWAYS_WHOLE,
  children,
}: WindowedRowsProps<T>) {
  const anchor = useRef<HTMLTableRowElement>(null);
  const whole = rows.length <= wholeBelow;
  // The rows in view, first to last: drawn again only when a row enters or leaves the view.
  const [view, setView] = useState({
    first: 0,
    last: Math.ceil(window.innerHeight / rowHeight),
  });
  useEffect(() => {
    const frame = anchor.current?.closest<HTMLElement>('.calvara-scroll-frame');
    if (whole || !frame) return undefined;
    const update = () => {
      const first = Math.floor(frame.scrollTop / rowHeight);
      const last = Math.ceil(
        (frame.scrollTop + (frame.clientHeight || window.innerHeight)) / rowHeight,
      );
      setView((v) => (v.first === first && v.last === last ? v : { first, last }));
    };
    update();
    frame.addEventListener('scroll', update, { passive: true });
    const observer = new ResizeObserver(update);
    observer.observe(frame);
    return () => {
      frame.removeEventListener('scroll', update);
      observer.disconnect();
    };
  }, [whole, rowHeight]);

  const start = whole ? 0 : Math.max(0, view.first - MARGIN);
  const end = whole ? rows.length : Math.min(rows.length, view.last + MARGIN);
  const spacer = (height: number) => (
    <tr aria-hidden style={{ height, border: 0 }}>
      <td colSpan={columns} style={{ padding: 0, border: 0 }} />
    </tr>
  );
  return (
    <>
      <tr ref={anchor} aria-hidden style={{ height: start * rowHeight, border: 0 }}>
        <td colSpan={columns} style={{ padding: 0, border: 0 }} />
      </tr>
      {rows.slice(start, end).map(children)}
      {end < rows.length && spacer((rows.length - end) * rowHeight)}
    </>
  );
}
