// The small pieces of a table row, native and cheap: a page of a large school draws dozens of
// rows, and a Mantine button, badge or tooltip in each is a component apiece. Their tooltips are
// the browser's own.
import type { ReactNode } from 'react';
import { IconTrash, IconX } from '@tabler/icons-react';
import './cell.css';

/** The delete button of a row (a small cross in a heading); its label is also its tooltip. */
export function RowDelete({
  label,
  onClick,
  small,
}: {
  label: string;
  onClick: () => void;
  small?: boolean;
}) {
  return (
    <button
      type="button"
      className="calvara-row-button"
      data-small={small || undefined}
      aria-label={label}
      title={label}
      onClick={onClick}
    >
      {small ? <IconX size={12} /> : <IconTrash size={18} />}
    </button>
  );
}

/** A count badge in the light shade of a theme colour ("green", "red"…), with its tooltip. */
export function RowBadge({
  color,
  tooltip,
  minWidth,
  children,
}: {
  color: string;
  tooltip?: string | null;
  minWidth?: number;
  children: ReactNode;
}) {
  return (
    <span
      className="calvara-badge"
      title={tooltip ?? undefined}
      style={{
        minWidth,
        background: `var(--mantine-color-${color}-light)`,
        color: `var(--mantine-color-${color}-light-color)`,
      }}
    >
      {children}
    </span>
  );
}

/** A row's check box, native. */
export function RowCheck({
  label,
  checked,
  onChange,
}: {
  label: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
}) {
  return (
    <input
      type="checkbox"
      className="calvara-check"
      aria-label={label}
      checked={checked}
      onChange={(e) => onChange(e.currentTarget.checked)}
    />
  );
}
