// Our side of one run in the WebAssembly core under node, as the window does it: the problem text
// (storeStartRun), the intake with checker and store update (storeFinishRun), the UI's read of the
// new version, and the panel's view. Reads the engine results solve_bench wrote.
// Usage: node bench/solve/wasm_run.mjs BUILD_DIR BENCH_DIR RESULTS_DIR
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { loadNodeCore } from '../node_core.mjs';

const [buildDir, benchDir, resultsDir] = process.argv.slice(2);
const core = await loadNodeCore(buildDir);

function median(values) {
  return [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
}
function timed(fn) {
  const t = performance.now();
  const value = fn();
  return [performance.now() - t, value];
}
const ok = (text) => {
  const outcome = JSON.parse(text);
  if (!outcome.ok) throw new Error(outcome.error);
  return outcome.value;
};

const pad = (s, n) => String(s).padStart(n);
console.log(
  'school'.padEnd(26),
  pad('problem', 8),
  pad('intake+update', 14),
  pad('reread', 8),
  pad('view', 8),
  pad('ours_ms', 8),
);
for (const file of readdirSync(resultsDir)
  .filter((f) => f.endsWith('.result.json'))
  .sort()) {
  const name = file.replace('.result.json', '');
  const school = JSON.parse(readFileSync(path.join(benchDir, `${name}.horario`), 'utf8'));
  school.rules.timeLimit = 10;
  const text = JSON.stringify(school);
  const result = readFileSync(path.join(resultsDir, file), 'utf8');
  const runs = { problem: [], finish: [], reread: [], view: [] };
  for (let i = 0; i < 5; i++) {
    ok(core.storeOpenFile(text, '/escola.horario'));
    const [p, run] = timed(() => ok(core.storeStartRun(false)));
    const [f, notice] = timed(() => ok(core.storeFinishRun(run.id, result)));
    if (!notice.stored) throw new Error(`${name}: ${notice.message}`);
    const [r] = timed(() => {
      JSON.parse(core.storeState());
      return JSON.parse(core.storeDocument());
    });
    const [v] = timed(() => ok(core.query('runPanel', '{}')));
    runs.problem.push(p);
    runs.finish.push(f);
    runs.reread.push(r);
    runs.view.push(v);
  }
  const m = Object.fromEntries(Object.entries(runs).map(([k, v]) => [k, median(v)]));
  const total = m.problem + m.finish + m.reread + m.view;
  console.log(
    name.padEnd(26),
    pad(m.problem.toFixed(1), 8),
    pad(m.finish.toFixed(1), 14),
    pad(m.reread.toFixed(1), 8),
    pad(m.view.toFixed(1), 8),
    pad(total.toFixed(1), 8),
  );
}
