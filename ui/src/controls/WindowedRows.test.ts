import { describe, expect, it } from 'vitest';
import { clampRows, rowsToDraw } from './WindowedRows';

// Rows 24 px high; the margin is 6 rows each side.
describe('rowsToDraw', () => {
  const drawn = { start: 14, end: 46 }; // rows 20 to 40 in view, with the margins
  it.each([
    ['the first view of a window 800 px high', { start: 0, end: 0 }, 0, 800, { start: 0, end: 40 }],
    ['a scroll within the margin', drawn, 16 * 24, 480, drawn],
    ['a frame smaller than what is drawn', drawn, 20 * 24, 240, drawn],
    ['a scroll past the last row drawn', drawn, 30 * 24, 480, { start: 24, end: 56 }],
    ['a scroll above the first row drawn', drawn, 10 * 24 + 5, 480, { start: 4, end: 37 }],
    ['back to the top', drawn, 0, 480, { start: 0, end: 26 }],
  ])('%s', (_, before, top, height, after) => {
    expect(rowsToDraw(before, top, height, 24)).toEqual(after);
  });

  it('keeps the same range when nothing new comes into view, so nothing is drawn again', () => {
    expect(rowsToDraw(drawn, 18 * 24, 480, 24)).toBe(drawn);
  });
});

describe('clampRows', () => {
  it.each([
    ['more rows than drawn', { start: 14, end: 46 }, 90, { start: 14, end: 46 }],
    ['the last rows reached', { start: 70, end: 102 }, 90, { start: 70, end: 90 }],
    [
      'fewer rows than the range starts at: the last ones',
      { start: 60, end: 92 },
      40,
      { start: 8, end: 40 },
    ],
    ['fewer rows than the range holds', { start: 20, end: 52 }, 10, { start: 0, end: 10 }],
  ])('%s', (_, drawn, count, expected) => {
    expect(clampRows(drawn, count)).toEqual(expected);
  });
});
