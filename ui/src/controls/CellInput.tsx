// The light input of a table cell. A table of a large school holds hundreds of cells, and each
// Mantine input costs milliseconds to build (its wrapper, styles and context): a page of them took
// more than half a second to open. Even a native input costs several times a text to style and lay
// out, so a cell at rest is a focusable text drawn as Mantine's input, which becomes a native
// input when it takes the focus (by Tab or a click); a cell that needs Mantine's control while it
// is used (a choice, a colour, suggestions) puts that control in its place then.
import {
  useState,
  type CSSProperties,
  type FocusEvent,
  type InputHTMLAttributes,
  type MouseEventHandler,
  type ReactNode,
} from 'react';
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
  /** A colour shown as a swatch at the left. */
  swatch?: string;
  /** At the right, a choice's chevron or a section (a clear button). */
  right?: ReactNode | 'chevron';
}

export function CellInput({
  w,
  size = 'sm',
  align,
  error,
  swatch,
  right,
  ...input
}: CellInputProps) {
  const [inUse, setInUse] = useState(false);
  // The chevron and the swatch are painted by the style sheet, so most cells are one element; a
  // wrapper holds a section or a message, and a cell that may show a message keeps it while in
  // use, so typing never moves the input.
  const section = right !== undefined && right !== 'chevron' ? right : null;
  const wrapped = Boolean(section) || Boolean(error) || (inUse && error !== undefined);
  const look = {
    className: 'calvara-cell-input',
    style: {
      width: wrapped ? undefined : (w ?? '100%'),
      ...(swatch !== undefined && { '--swatch': swatch }),
    } as CSSProperties,
    'data-size': size,
    'data-align': align,
    'data-swatch': swatch !== undefined ? true : undefined,
    'data-icon': right === 'chevron' ? 'chevron' : undefined,
    'data-right': right ? true : undefined,
  };
  const { value, placeholder, disabled, readOnly, onFocus, onBlur, onMouseDown } = input;
  const shown = value === undefined || value === null ? '' : String(value);
  const field = inUse ? (
    <input
      {...look}
      autoComplete="off"
      aria-invalid={error ? true : undefined}
      autoFocus
      {...input}
      onFocus={(e) => {
        e.currentTarget.select(); // entered as a spreadsheet's cell: typing replaces the value
        onFocus?.(e);
      }}
      onBlur={(e) => {
        setInUse(false);
        onBlur?.(e);
      }}
    />
  ) : (
    <span
      {...look}
      role="textbox"
      tabIndex={disabled ? undefined : 0}
      aria-label={input['aria-label']}
      aria-readonly={readOnly || undefined}
      aria-disabled={disabled || undefined}
      data-disabled={disabled || undefined}
      data-placeholder={shown === '' ? true : undefined}
      onMouseEnter={(e) => showWholeText(e.currentTarget, shown)}
      onMouseDown={onMouseDown as unknown as MouseEventHandler<HTMLSpanElement>}
      onFocus={(e) => {
        onFocus?.(e as unknown as FocusEvent<HTMLInputElement>);
        setInUse(true);
      }}
    >
      {shown === '' ? placeholder : shown}
    </span>
  );
  if (!wrapped) return field;
  return (
    <div className="calvara-cell" style={{ width: w ?? '100%' }} data-size={size}>
      {field}
      {section && <span className="calvara-cell-section">{section}</span>}
      {error && <div className="calvara-cell-error">{error}</div>}
    </div>
  );
}

// A text cut short with "…" shows the whole of it on hover.
function showWholeText(cell: HTMLElement, text: string) {
  cell.title = cell.scrollWidth > cell.clientWidth ? text : '';
}
