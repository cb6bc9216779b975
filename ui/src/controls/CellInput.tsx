// The light input of a table cell. A table of a large school holds hundreds of cells, and each
// Mantine input costs milliseconds to build (its wrapper, styles and context): a page of them took
// more than half a second to open. So a cell at rest is a native input drawn as Mantine's, and
// only a cell that needs Mantine's control while it is used (a choice, a colour, suggestions)
// puts that control in its place then.
import { forwardRef, type InputHTMLAttributes, type ReactNode } from 'react';
import './cell.css';

/** How a cell looks: its width, size and alignment. */
export interface CellLook {
  /** The width; the cell's whole width when not given. */
  w?: number;
  size?: 'xs' | 'sm';
  align?: 'center';
  placeholder?: string;
  disabled?: boolean;
  'aria-label'?: string;
}

export interface CellInputProps
  extends CellLook, Omit<InputHTMLAttributes<HTMLInputElement>, 'size' | 'width'> {
  /** The message under the input while the typed text would be refused (null: none now). */
  error?: string | null;
  /** A section at the left (a colour swatch) or the right (a chevron, a clear button). */
  left?: ReactNode;
  right?: ReactNode;
}

export const CellInput = forwardRef<HTMLInputElement, CellInputProps>(function CellInput(
  { w, size = 'sm', align, error, left, right, ...input },
  ref,
) {
  // A cell that may show a message keeps its wrapper throughout, so typing never moves the input.
  const wrapped = Boolean(left || right) || error !== undefined;
  const field = (
    <input
      ref={ref}
      className="calvara-cell-input"
      style={wrapped ? undefined : { width: w ?? '100%' }}
      data-size={size}
      data-align={align}
      data-left={left ? true : undefined}
      data-right={right ? true : undefined}
      autoComplete="off"
      aria-invalid={error ? true : undefined}
      {...input}
    />
  );
  if (!wrapped) return field;
  return (
    <div className="calvara-cell" style={{ width: w ?? '100%' }} data-size={size}>
      {left && (
        <span className="calvara-cell-section" data-side="left">
          {left}
        </span>
      )}
      {field}
      {right && (
        <span className="calvara-cell-section" data-side="right">
          {right}
        </span>
      )}
      {error && <div className="calvara-cell-error">{error}</div>}
    </div>
  );
});
/** The chevron of a closed choice. */
export function Chevron() {
  return (
    <svg width="15" height="15" viewBox="0 0 15 15" fill="none" aria-hidden>
      <path
        d="M4.93179 5.43179C4.75605 5.60753 4.75605 5.89245 4.93179 6.06819C5.10753 6.24392 5.39245 6.24392 5.56819 6.06819L7.49999 4.13638L9.43179 6.06819C9.60753 6.24392 9.89245 6.24392 10.0682 6.06819C10.2439 5.89245 10.2439 5.60753 10.0682 5.43179L7.81819 3.18179C7.73379 3.0974 7.61933 3.04999 7.49999 3.04999C7.38064 3.04999 7.26618 3.0974 7.18179 3.18179L4.93179 5.43179ZM10.0682 9.56819C10.2439 9.39245 10.2439 9.10753 10.0682 8.93179C9.89245 8.75606 9.60753 8.75606 9.43179 8.93179L7.49999 10.8636L5.56819 8.93179C5.39245 8.75606 5.10753 8.75606 4.93179 8.93179C4.75605 9.10753 4.75605 9.39245 4.93179 9.56819L7.18179 11.8182C7.26618 11.9026 7.38064 11.95 7.49999 11.95C7.61933 11.95 7.73379 11.9026 7.81819 11.8182L10.0682 9.56819Z"
        fill="currentColor"
        fillRule="evenodd"
        clipRule="evenodd"
      />
    </svg>
  );
}
