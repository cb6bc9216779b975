// A read-only grid of the board: a shift's periods down, the active days across, each cell with
// the lesson boxes, lines or text the core gave it.
import { Title } from '@mantine/core';
import { memo } from 'react';
import type { BoardBox, BoardCell, BoardGridView } from '../bridge';
import './board.css';

export function LessonBox({ box }: { box: BoardBox }) {
  return (
    <div className="board-box" style={{ background: box.color }}>
      <b>{box.title}</b>
      {box.line && <div className="board-box-line">{box.line}</div>}
    </div>
  );
}

function Cell({ cell }: { cell: BoardCell | null }) {
  if (!cell) return <td />;
  return (
    <td className={cell.tone ? `board-tone-${cell.tone}` : undefined}>
      {cell.boxes?.map((box, i) => (
        <LessonBox key={i} box={box} />
      ))}
      {cell.lines?.map((line, i) => (
        <div key={i} className="board-line" title={line.tooltip}>
          <b>{line.bold}</b>
          {line.rest}
        </div>
      ))}
      {cell.text && <div className="board-text">{cell.text}</div>}
      {cell.note && <div className="board-note">{cell.note}</div>}
    </td>
  );
}

export const BoardGrid = memo(function BoardGrid({ grid }: { grid: BoardGridView }) {
  return (
    <table className="board-grid">
      <colgroup>
        <col style={{ width: grid.labelWidth }} />
        {grid.columns.map((_, i) => (
          <col key={i} />
        ))}
      </colgroup>
      <thead>
        <tr>
          <th>{grid.labelHeader}</th>
          {grid.columns.map((name, i) => (
            <th key={i}>{name}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {grid.rows.map((row, k) => (
          <tr key={k}>
            <th className="board-period">
              {grid.startOnly ? (
                `${row.label} ${row.time}`
              ) : (
                <>
                  <b>{row.label}</b>
                  <div className="board-time">{row.time}</div>
                </>
              )}
            </th>
            {grid.cells[k].map((cell, d) => (
              <Cell key={d} cell={cell} />
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
});

/** A grid under its heading. */
export function TitledGrid({ title, grid }: { title: string; grid: BoardGridView }) {
  return (
    <div>
      <Title order={5} mb={4}>
        {title}
      </Title>
      <BoardGrid grid={grid} />
    </div>
  );
}
