// Types of the Emscripten glue that CMake builds from core/ (see wasm/bindings.cpp).
declare module '@core/core.js' {
  import type { CoreModule } from './core';
  const createCore: (options: { wasmBinary: ArrayBuffer }) => Promise<CoreModule>;
  export default createCore;
}
declare module '@core/core.wasm?url' {
  const url: string;
  export default url;
}
