// The document in the WebAssembly core under node: reading and writing the large school's file,
// one store update plus reading the new version as the UI does, and the memory of 100 kept
// versions. Usage: node bench/model/wasm_store.mjs BUILD_DIR SCHOOL.horario
import { readFileSync } from 'node:fs';
import { loadNodeCore, medianMs } from '../node_core.mjs';

const [buildDir, schoolFile] = process.argv.slice(2);
const core = await loadNodeCore(buildDir);
const text = readFileSync(schoolFile, 'utf8');

// Opening the file and writing it again in its file form, as saving does.
const readWrite = medianMs(() => {
  JSON.parse(core.storeOpenFile(text, '/escola.horario'));
  core.storeFileText();
});
const doc = JSON.parse(core.storeDocument());
const subjects = doc.subjects.map((s) => s.id);
let revision = -1;
const updateAndRead = medianMs((i) => {
  // What the UI does for one edit: the action, the new state, the new version's (compact) text
  // parsed.
  JSON.parse(
    core.storePerform(
      'setSubject',
      JSON.stringify({
        id: subjects[i % subjects.length],
        field: 'name',
        value: `Disciplina ${i}`,
      }),
    ),
  );
  const state = JSON.parse(core.storeState());
  if (state.revision !== revision) JSON.parse(core.storeDocument());
  revision = state.revision;
});
for (let i = 0; i < 100; i++) {
  core.storePerform(
    'setSubject',
    JSON.stringify({
      id: subjects[i % subjects.length],
      field: 'name',
      value: `Nome ${i}`,
    }),
  );
}
const heapMB = core.HEAP8 ? core.HEAP8.length / 1e6 : NaN;
console.log(
  JSON.stringify({
    fileKB: Math.round(text.length / 1024),
    readPlusWriteMs: +readWrite.toFixed(2),
    updatePlusReadMs: +updateAndRead.toFixed(2),
    wasmHeapMBAfter100Versions: +heapMB.toFixed(1),
  }),
);
