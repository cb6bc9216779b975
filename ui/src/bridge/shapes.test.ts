// What the core answers has the shape the UI's types say: each answer, written as a literal of
// its declared type, type-checks (no field missing, extra or of another type).
import { readFileSync } from 'node:fs';
import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import { typeErrors } from '../../test/typecheck';
import * as store from './store';

const boardSchool = readFileSync(
  new URL('../../../tests/fixtures/board-school.horario', import.meta.url),
  'utf8',
);

describe('the shapes of what the core answers', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });

  it('gives documents whose records are the generated types, field for field', () => {
    store.openFromText(boardSchool, '/escolas/quadro.horario');
    // The optional fields too: a logo, and a timetable edited by hand.
    store.perform('setSchool', { field: 'logo', value: 'data:image/png;base64,iVBORw0K' });
    store.perform('toggleLock', { key: 'la-mat|0|0' });
    const written = store.documentText();
    expect(written).toContain('"edited"');
    const source = [
      "import type { SchoolDocument } from './generated/document';",
      `export const document: SchoolDocument = ${written};`,
    ].join('\n');
    expect(typeErrors(source)).toEqual([]);
    store.close();
  });
});
