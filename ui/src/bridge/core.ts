// The WebAssembly core, loaded once at start. Every call is synchronous and speaks JSON text.
import createCore from '@core/core.js';
import wasmUrl from '@core/core.wasm?url';

export interface CoreModule {
  version(): string;
  seedIds(seedJson: string): void;
  storeOpenFile(text: string, path: string): string;
  storeOpenRecovered(text: string, path: string): string;
  storeClose(): void;
  storeUndo(): boolean;
  storeRedo(): boolean;
  storeMarkSaved(path: string): void;
  storePerform(action: string, argsJson: string): string;
  storeState(): string;
  storeDocument(): string;
  storeDocumentMember(key: string): string;
  storeFileText(): string;
  query(name: string, argsJson: string): string;
  storeStartRun(mode: RunMode): string;
  storeFinishRun(id: number, resultText: string): string;
  storeFailRun(id: number, message: string): string;
}

/** The runs the run panel starts (core/timetable/problem.h): afresh, keeping the locked lessons,
 * or moving the fewest lessons of the current timetable ("Reajustar"). */
export type RunMode = 'fresh' | 'keepLocked' | 'fewestMoves';

let core: CoreModule | null = null;

// Qt 6.4's fetch() refuses custom URL schemes; XMLHttpRequest reads them.
function loadBytes(url: string): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const xhr = new XMLHttpRequest();
    xhr.open('GET', url);
    xhr.responseType = 'arraybuffer';
    xhr.onload = () =>
      xhr.status === 200 || (xhr.status === 0 && xhr.response)
        ? resolve(xhr.response as ArrayBuffer)
        : reject(new Error(`Não foi possível carregar o núcleo (${xhr.status}).`));
    xhr.onerror = () => reject(new Error('Não foi possível carregar o núcleo.'));
    xhr.send();
  });
}

export async function loadCore(): Promise<CoreModule> {
  if (core) return core;
  const loaded = await createCore({ wasmBinary: await loadBytes(wasmUrl) });
  loaded.seedIds(JSON.stringify(Array.from(crypto.getRandomValues(new Uint32Array(8)))));
  core = loaded;
  return loaded;
}

/** Tests hand in the node build of the same core. */
export function setCore(module: CoreModule): void {
  core = module;
}

export function getCore(): CoreModule {
  if (!core) throw new Error('O núcleo ainda não foi carregado.');
  return core;
}
