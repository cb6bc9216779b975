// The general board: one row per class, for each active day a column per period, the class
// names kept at the left while the board scrolls sideways.
import { memo } from 'react';
import type { GeneralBoardCell, GeneralBoardLesson, GeneralBoardView } from '../bridge';
import { ScrollFrame, WindowedRows } from '../controls';
import './board.css';

// Fixed sizes: the table is laid out from its first row alone, and rows out of view need not be
// drawn (a school's board has some thousands of cells).
const CLASS_WIDTH = 90;
const PERIOD_WIDTH = 34;
const ROW_HEIGHT = 25;

const Row = memo(function Row(props: {
  name: string;
  cells: (GeneralBoardCell | null)[];
  lessons: GeneralBoardLesson[];
  periods: number;
}) {
  const { name, cells, lessons, periods } = props;
  return (
    <tr>
      <td>{name}</td>
      {cells.map((cell, i) => {
        const start = i % periods === 0 ? 'board-day-start' : '';
        if (!cell) return <td key={i} className={start || undefined} />;
        const [entry, state] = cell;
        const lesson = lessons[entry];
        const plain = state === 'lesson';
        return (
          <td
            key={i}
            className={`${start} board-${state}`}
            style={plain ? { background: lesson.color } : undefined}
            title={lesson.tooltip}
          >
            {state === 'conflict' ? lesson.conflictText : lesson.text}
          </td>
        );
      })}
    </tr>
  );
});

export function GeneralBoard({ board }: { board: GeneralBoardView }) {
  const numbers = Array.from({ length: board.periods }, (_, k) => k + 1);
  return (
    <ScrollFrame label={board.label} stickyFirstColumn>
      <table
        className="general-board"
        data-testid="general-board"
        style={{ width: CLASS_WIDTH + board.days.length * board.periods * PERIOD_WIDTH }}
      >
        <colgroup>
          <col style={{ width: CLASS_WIDTH }} />
          {board.days.flatMap((_, d) =>
            numbers.map((n) => <col key={`${d}-${n}`} style={{ width: PERIOD_WIDTH }} />),
          )}
        </colgroup>
        <thead>
          <tr>
            <th rowSpan={2} className="board-class-head">
              Turma
            </th>
            {board.days.map((day, d) => (
              <th key={d} colSpan={board.periods} className="board-day-start">
                {day}
              </th>
            ))}
          </tr>
          <tr>
            {board.days.flatMap((_, d) =>
              numbers.map((n) => (
                <th key={`${d}-${n}`} className={n === 1 ? 'board-day-start' : undefined}>
                  {n}
                </th>
              )),
            )}
          </tr>
        </thead>
        <tbody>
          <WindowedRows
            rows={board.rows}
            rowHeight={ROW_HEIGHT}
            columns={1 + board.days.length * board.periods}
            wholeBelow={24}
          >
            {(row) => (
              <Row
                key={row.classId}
                name={row.name}
                cells={row.cells}
                lessons={board.lessons}
                periods={board.periods}
              />
            )}
          </WindowedRows>
        </tbody>
      </table>
    </ScrollFrame>
  );
}
