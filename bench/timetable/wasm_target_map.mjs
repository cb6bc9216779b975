// The verdict map of a drag in the WebAssembly core under node, as the board asks it: the
// `targetMap` query for a placed block and for a pending block of one class, over the active
// days and the class's shift. With --random SEED the timetable's blocks are first scattered at
// random over the week (crowded with clashes), which is the worst case for the map.
// Usage: node bench/timetable/wasm_target_map.mjs BUILD_DIR SCHOOL.horario [--random SEED]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { loadNodeCore, medianMs } from '../node_core.mjs';

const [buildDir, schoolFile, flag, seedText] = process.argv.slice(2);
const core = await loadNodeCore(buildDir);

const school = JSON.parse(readFileSync(schoolFile, 'utf8'));
if (!school.timetable) throw new Error(`${schoolFile} has no timetable`);
const shiftOf = new Map(school.classes.map((c) => [c.id, c.shiftId]));
const periodsOf = new Map(school.shifts.map((s) => [s.id, s.periods]));
const classOf = new Map(school.lessons.map((l) => [l.id, l.classId]));
const activeDays = school.days.flatMap((d, i) => (d.active ? [i] : []));

if (flag === '--random') {
  // A small linear congruential generator, so that a seed gives the same timetable.
  let state = Number(seedText ?? 1) >>> 0;
  const next = (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
  for (const p of school.timetable.placements) {
    const periods = periodsOf.get(shiftOf.get(classOf.get(p.lessonId)));
    p.day = activeDays[next(activeDays.length)];
    p.period = next(Math.max(1, periods - p.length + 1));
  }
}

const opened = JSON.parse(core.storeOpenFile(JSON.stringify(school), '/escola.horario'));
if (!opened.ok) throw new Error(opened.error);
const ask = (name, args) => {
  const answer = JSON.parse(core.query(name, JSON.stringify(args)));
  if (!answer.ok) throw new Error(answer.error);
  return answer.value;
};

const findings = ask('timetableFindings', {}).length;
const missing = ask('missingBlocks', {});
const firstClass = classOf.get(school.timetable.placements[0].lessonId);
const periodCount = periodsOf.get(shiftOf.get(firstClass));
const placed = school.timetable.placements.find((p) => classOf.get(p.lessonId) === firstClass);
const key = `${placed.lessonId}|${placed.day}|${placed.period}`;
const args = (item) => ({ item, days: activeDays, periodCount });

const result = {
  school: path.basename(schoolFile),
  placements: school.timetable.placements.length,
  findings,
  cells: activeDays.length * periodCount,
  placedBlockMs: medianMs(() => ask('targetMap', args({ placementKey: key }))),
};
if (missing.length > 0) {
  const item = { lessonId: missing[0].lessonId, length: missing[0].blockLength };
  result.pendingBlockMs = medianMs(() => ask('targetMap', args(item)));
}
console.log(JSON.stringify(result));
