// The small pieces of a table row, native and cheap: a page of a large school draws dozens of
// rows, and a Mantine button, badge or tooltip in each is a component apiece. Their tooltips are
// the browser's own, and their icons are drawn by the style sheet (an SVG icon is half a dozen
// elements more in every row).
import type { ReactNode } from 'react';
import { DEFAULT_THEME, isLightColor } from '@mantine/core';
import './cell.css';

// Mantine's own threshold for black text on a colour, as its badges use.
const LUMINANCE_THRESHOLD = DEFAULT_THEME.luminanceThreshold;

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
    />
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

/** A row's small light button with a text (the teacher's unavailable periods). */
export function RowButton({
  label,
  onClick,
  children,
}: {
  label: string;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button type="button" className="calvara-row-text-button" aria-label={label} onClick={onClick}>
      {children}
    </button>
  );
}

/** A subject's code on its colour, with the text in black or white, whichever reads. */
export function CodeBadge({ code, color }: { code: string; color: string }) {
  return (
    <span
      className="calvara-code-badge"
      style={{
        background: color,
        color: isLightColor(color, LUMINANCE_THRESHOLD)
          ? 'var(--mantine-color-black)'
          : 'var(--mantine-color-white)',
      }}
    >
      {code}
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
