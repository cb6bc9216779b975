import { describe, expect, it } from 'vitest';
import { shareEqual } from './share';

describe('shareEqual', () => {
  const rows = () => [
    { id: 'a', name: 'Ana', marks: ['1', '2'] },
    { id: 'b', name: 'Bento', marks: [] },
    { id: 'c', name: 'Carla', marks: ['3'] },
  ];

  it('gives the previous answer back when nothing changed', () => {
    const prev = { rows: rows(), total: 3 };
    expect(shareEqual(prev, { rows: rows(), total: 3 })).toBe(prev);
    expect(shareEqual(undefined, prev)).toBe(prev);
  });

  it('keeps the unchanged rows and takes the changed ones, matched by id', () => {
    const prev = { rows: rows(), total: 3 };
    const cases: { name: string; next: ReturnType<typeof rows>; kept: string[] }[] = [
      {
        name: 'one field changed',
        next: rows().map((r) => (r.id === 'b' ? { ...r, name: 'Bernardo' } : r)),
        kept: ['a', 'c'],
      },
      {
        name: 'a row inserted above',
        next: [{ id: 'z', name: 'Zeca', marks: [] }, ...rows()],
        kept: ['a', 'b', 'c'],
      },
      { name: 'a row deleted', next: rows().filter((r) => r.id !== 'a'), kept: ['b', 'c'] },
      { name: 'rows reordered', next: rows().reverse(), kept: ['a', 'b', 'c'] },
      {
        name: 'a nested list changed',
        next: rows().map((r) => (r.id === 'a' ? { ...r, marks: ['1'] } : r)),
        kept: ['b', 'c'],
      },
    ];
    for (const c of cases) {
      const shared = shareEqual(prev, { rows: c.next, total: 3 });
      expect(shared, c.name).not.toBe(prev);
      expect(shared, c.name).toEqual({ rows: c.next, total: 3 });
      const kept = shared.rows.filter((r) => prev.rows.includes(r)).map((r) => r.id);
      expect(kept.sort(), c.name).toEqual(c.kept);
    }
  });

  it('takes new keys, dropped keys and changed kinds of value', () => {
    const prev: Record<string, unknown> = { a: 1, b: [1], c: { d: null } };
    for (const next of [
      { a: 1, b: [1] },
      { a: 1, b: [1], c: { d: null }, e: 2 },
      { a: 1, b: { 0: 1 }, c: { d: null } },
      { a: '1', b: [1], c: { d: null } },
    ]) {
      const shared = shareEqual(prev, next as Record<string, unknown>);
      expect(shared).toEqual(next);
      expect(shared).not.toBe(prev);
    }
  });
});
