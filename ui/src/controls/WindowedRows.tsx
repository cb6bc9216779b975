// The rows of a long table drawn only where its scroll frame shows them: spacers of the right
// height stand for the rest, so the frame's sticky header and first column stay as they are and
// the scroll bar keeps its length. Rows must keep one fixed height. Short tables are drawn whole.
import { useEffect, useRef, useState, type ReactNode, type RefObject } from 'react';

const ALWAYS_WHOLE = 30; // rows; below this drawing everything costs less than tracking scrolls
const MARGIN = 6; // rows drawn beyond each edge of the view

/** Rows [start, end) of a table. */
export interface RowRange {
  start: number;
  end: number;
}

/**
 * The rows to draw once the frame shows `height` px from `top`: those drawn while the view stays
 * within them (a scroll within the margin, or a frame that turns out smaller than the window,
 * draws nothing again), else the rows in view with a margin each side.
 */
export function rowsToDraw(
  drawn: RowRange,
  top: number,
  height: number,
  rowHeight: number,
): RowRange {
  const first = Math.floor(top / rowHeight);
  const last = Math.ceil((top + height) / rowHeight);
  if (first >= drawn.start && last <= drawn.end) return drawn;
  return { start: Math.max(0, first - MARGIN), end: last + MARGIN };
}

/** `drawn` within `count` rows; with fewer rows than it starts at, as many of the last ones. */
export function clampRows(drawn: RowRange, count: number): RowRange {
  const end = Math.min(count, drawn.end);
  const start = drawn.start < end ? drawn.start : Math.max(0, end - (drawn.end - drawn.start));
  return { start, end };
}

/**
 * The rows of `count` rows `rowHeight` high that the scroll frame around `anchor` shows, with a
 * margin; all of them when there are `wholeBelow` or fewer.
 */
export function useVisibleRows(
  anchor: RefObject<HTMLElement | null>,
  count: number,
  rowHeight: number,
  wholeBelow = ALWAYS_WHOLE,
): RowRange {
  const [drawn, setDrawn] = useState(() =>
    rowsToDraw({ start: 0, end: 0 }, 0, window.innerHeight, rowHeight),
  );
  useEffect(() => {
    const frame = anchor.current?.closest<HTMLElement>('.calvara-scroll-frame');
    if (!frame) return undefined;
    const update = () =>
      setDrawn((d) =>
        rowsToDraw(d, frame.scrollTop, frame.clientHeight || window.innerHeight, rowHeight),
      );
    update();
    frame.addEventListener('scroll', update, { passive: true });
    const observer = new ResizeObserver(update);
    observer.observe(frame);
    return () => {
      frame.removeEventListener('scroll', update);
      observer.disconnect();
    };
  }, [anchor, rowHeight]);
  return count <= wholeBelow ? { start: 0, end: count } : clampRows(drawn, count);
}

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
  wholeBelow,
  children,
}: WindowedRowsProps<T>) {
  const anchor = useRef<HTMLTableRowElement>(null);
  const { start, end } = useVisibleRows(anchor, rows.length, rowHeight, wholeBelow);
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
