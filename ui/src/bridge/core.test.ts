import { beforeAll, describe, expect, it } from 'vitest';
import { loadNodeCore } from '../../test/node-core';
import { getCore } from './core';

describe('WebAssembly core', () => {
  beforeAll(async () => {
    await loadNodeCore();
  });

  it('answers with the release version', () => {
    expect(getCore().version()).toBe('0.1.0');
  });
});
