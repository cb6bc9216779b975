// A table of records in a scroll frame whose header row and first column stay in view. The table
// around the rows is drawn once for its columns: Mantine's cells follow the table's context, so
// a table drawn again would draw every cell again. The rows therefore read their data from the
// store themselves (`rows` is a component, not an element), and a long list draws only the rows
// in view (`RecordRows`).
import { createContext, memo, useContext, type ComponentType, type ReactNode } from 'react';
import { Table, Tooltip } from '@mantine/core';
import { ScrollFrame } from './ScrollFrame';
import { WindowedRows } from './WindowedRows';

/** A column heading, with the tooltip that explains it where it has one. */
export type Heading = string | { label: string; tip: string };

export interface RecordTableProps<P extends object> {
  /** The scroll frame's accessible name. */
  label: string;
  /** The headings in order; a column left out (false) is not drawn at all. */
  headings: readonly (Heading | false)[];
  /** Draws the rows, reading them from the store itself. */
  rows: ComponentType<P>;
  /** What `rows` gets; compared entry by entry, so a new object with the same values is fine. */
  rowProps: P;
  /** Tighter rows and smaller headings, for tables with small inputs. */
  dense?: boolean;
}

// The number of columns drawn, for the spacer rows of `RecordRows`.
const ColumnCount = createContext(1);

function HeadingCell({ heading }: { heading: Heading }) {
  if (typeof heading === 'string') return <Table.Th>{heading}</Table.Th>;
  return (
    <Table.Th>
      <Tooltip label={heading.tip} multiline w={300}>
        <span style={{ textDecoration: 'underline dotted', cursor: 'help' }}>{heading.label}</span>
      </Tooltip>
    </Table.Th>
  );
}

function RecordTableShell<P extends object>({
  label,
  headings,
  rows: Rows,
  rowProps,
  dense = false,
}: RecordTableProps<P>) {
  const shown = headings.filter((h): h is Heading => h !== false);
  return (
    <ScrollFrame label={label} stickyFirstColumn>
      <Table
        verticalSpacing={dense ? 4 : 6}
        horizontalSpacing={dense ? 4 : 6}
        className={dense ? 'calvara-dense' : undefined}
      >
        <Table.Thead>
          <Table.Tr>
            {shown.map((h, i) => (
              <HeadingCell key={i} heading={h} />
            ))}
          </Table.Tr>
        </Table.Thead>
        <Table.Tbody>
          <ColumnCount.Provider value={shown.length}>
            <Rows {...rowProps} />
          </ColumnCount.Provider>
        </Table.Tbody>
      </Table>
    </ScrollFrame>
  );
}

const sameHeading = (a: Heading | false, b: Heading | false) =>
  a === b ||
  (typeof a === 'object' && typeof b === 'object' && a.label === b.label && a.tip === b.tip);

function sameProps<P extends object>(a: RecordTableProps<P>, b: RecordTableProps<P>): boolean {
  const keys = Object.keys(a.rowProps) as (keyof P)[];
  return (
    a.label === b.label &&
    a.rows === b.rows &&
    a.dense === b.dense &&
    a.headings.length === b.headings.length &&
    a.headings.every((h, i) => sameHeading(h, b.headings[i])) &&
    keys.length === Object.keys(b.rowProps).length &&
    keys.every((k) => a.rowProps[k] === b.rowProps[k])
  );
}

export const RecordTable = memo(RecordTableShell, sameProps) as <P extends object>(
  props: RecordTableProps<P>,
) => ReactNode;

export interface RecordRowsProps<T> {
  rows: T[];
  /** Every row's height: long lists draw only the rows in view, which needs one fixed height. */
  rowHeight: number;
  children: (row: T) => ReactNode;
}

/** The rows of a `RecordTable`; a long list draws only those in view. */
export function RecordRows<T>({ rows, rowHeight, children }: RecordRowsProps<T>) {
  const columns = useContext(ColumnCount);
  return (
    <WindowedRows rows={rows} rowHeight={rowHeight} columns={columns}>
      {children}
    </WindowedRows>
  );
}
