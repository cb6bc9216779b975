import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import { actions, commands, queries } from './catalogue';

// What the core and the shell register, from their own tables (tests/ui/bridge_names.cpp).
function registered(): {
  actions: string[];
  queries: string[];
  commands: Record<string, string[]>;
} {
  const program = process.env.CALVARA_BRIDGE_NAMES;
  if (!program) throw new Error('CALVARA_BRIDGE_NAMES is not set');
  return JSON.parse(execFileSync(program, { encoding: 'utf8' }));
}

const sorted = (names: string[]) => [...names].sort();

describe('the catalogue names what the core and the shell register', () => {
  const names = registered();

  it('lists every action of the core, and no other', () => {
    expect(sorted(Object.keys(actions))).toEqual(sorted(names.actions));
  });

  it('lists every query of the core, and no other', () => {
    expect(sorted(Object.keys(queries))).toEqual(sorted(names.queries));
  });

  it('lists every command of the shell with its arguments, and no other', () => {
    const ours = Object.fromEntries(
      Object.entries(commands).map(([name, entry]) => [name, sorted([...entry.argNames])]),
    );
    const theirs = Object.fromEntries(
      Object.entries(names.commands).map(([name, args]) => [name, sorted(args)]),
    );
    expect(ours).toEqual(theirs);
  });
});
