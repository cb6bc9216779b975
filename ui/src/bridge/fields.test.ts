import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import { fieldRule, type FieldKey } from './fields';
import { query } from './store';

describe('field rules from the core', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });

  it('gives each field its label, range, placeholder, description and choices', () => {
    expect(fieldRule('shift.duration')).toMatchObject({
      label: 'Duração (min)',
      kind: 'whole',
      min: 10,
      max: 120,
      allowEmpty: false,
    });
    expect(fieldRule('subject.maxPerDay')).toMatchObject({
      allowEmpty: true,
      placeholder: 'padrão',
    });
    expect(fieldRule('school.year')).toMatchObject({ min: 2000, max: 2100, outOfRange: 'keep' });
    expect(fieldRule('rules.maxGapConsecutive').description).toBe(
      'Os tempos duplos nunca atravessam o intervalo maior',
    );
    expect(fieldRule('subject.pref').choices.map((c) => c.label)).toEqual([
      'Indiferente',
      'Primeiros tempos',
      'Últimos tempos',
    ]);
    expect(fieldRule('shift.name').checksText).toBe(true);
    expect(fieldRule('shift.gap').checksText).toBe(false);
    expect(fieldRule('shift.gap')).toBe(fieldRule('shift.gap')); // asked once
    expect(() => fieldRule('shift.nada' as FieldKey)).toThrow('Campo sem regra: shift.nada.');
  });

  it('commits a number cell by its field alone', () => {
    expect(query('leaveNumberCell', { typed: '0', stored: 3, field: 'room.capacity' })).toEqual({
      shown: '1',
      commit: true,
      value: 1,
    });
    expect(
      query('leaveNumberCell', { typed: '', stored: 3, field: 'lesson.hoursOverride' }),
    ).toEqual({ shown: '', commit: true, value: null });
  });
});
