// The general board: one row per class, for each active day a column per period, the class names
// kept at the left and the day headers at the top while the board scrolls. A CSS grid of fixed
// tracks: a school's board has some thousands of cells, which a table takes ten times longer to
// lay out, and only the rows in view are drawn.
import { memo, useRef } from 'react';
import type { GeneralBoardCell, GeneralBoardLesson, GeneralBoardView } from '../bridge';
import { ScrollFrame, useVisibleRows } from '../controls';
import './board.css';

const Row = memo(function Row(props: {
  name: string;
  cells: (GeneralBoardCell | null)[];
  lessons: GeneralBoardLesson[];
  periods: number;
  mark: string;
}) {
  const { name, cells, lessons, periods, mark } = props;
  return (
    <div role="row" className="gb-row">
      <div role="rowheader" className="gb-class">
        {name}
      </div>
      {cells.map((cell, i) => {
        const start = i % periods === 0 ? ' gb-day-start' : '';
        if (!cell) return <div key={i} role="cell" className={`gb-cell${start}`} />;
        const [entry, state] = cell;
        const lesson = lessons[entry];
        return (
          <div
            key={i}
            role="cell"
            className={`gb-cell gb-${state}${start}`}
            style={state === 'lesson' ? { background: lesson.color } : undefined}
            title={lesson.tooltip}
          >
            {/* The mark in the cell's corner: a 34 px cell has room for the label alone. */}
            {state === 'conflict' && <span className="gb-mark">{mark}</span>}
            {lesson.text}
          </div>
        );
      })}
    </div>
  );
});

const ROW_HEIGHT = 24; // px, as .general-board's rows
const WHOLE_BELOW = 24; // rows: a row has some seventy cells

// Stands for `rows` rows not drawn.
const Spacer = ({ rows }: { rows: number }) =>
  rows > 0 ? <div aria-hidden style={{ gridColumn: '1 / -1', gridRow: `span ${rows}` }} /> : null;

export function GeneralBoard({ board }: { board: GeneralBoardView }) {
  const numbers = Array.from({ length: board.periods }, (_, k) => k + 1);
  const grid = useRef<HTMLDivElement>(null);
  const { start, end } = useVisibleRows(grid, board.rows.length, ROW_HEIGHT, WHOLE_BELOW);
  return (
    <ScrollFrame label={board.label} stickyFirstColumn inWindow>
      <div
        ref={grid}
        role="table"
        className="general-board"
        data-testid="general-board"
        style={{ gridTemplateColumns: `90px repeat(${board.days.length * board.periods}, 34px)` }}
      >
        <div role="row" className="gb-row">
          <div role="columnheader" className="gb-corner">
            Turma
          </div>
          {board.days.map((day, d) => (
            <div
              key={d}
              role="columnheader"
              className="gb-day gb-day-start"
              style={{ gridColumn: `span ${board.periods}` }}
            >
              {day}
            </div>
          ))}
        </div>
        <div role="row" className="gb-row">
          {board.days.flatMap((_, d) =>
            numbers.map((n) => (
              <div
                key={`${d}-${n}`}
                role="columnheader"
                className={`gb-number${n === 1 ? ' gb-day-start' : ''}`}
              >
                {n}
              </div>
            )),
          )}
        </div>
        <Spacer rows={start} />
        {board.rows.slice(start, end).map((row) => (
          <Row
            key={row.classId}
            name={row.name}
            cells={row.cells}
            lessons={board.lessons}
            periods={board.periods}
            mark={board.conflictMark}
          />
        ))}
        <Spacer rows={board.rows.length - end} />
      </div>
    </ScrollFrame>
  );
}
