// Speed of the timetable checker and of the per-cell verdicts of a drag, on a generated large
// school (large_school.h).
#include <benchmark/benchmark.h>

#include "core/timetable/checker.h"
#include "core/timetable/editing.h"
#include "large_school.h"

namespace calvara {
namespace {

using bench::kPeriods;
using bench::LargeSchool;

const LargeSchool& largeSchool() {
  static const LargeSchool school = bench::makeLargeSchool();
  return school;
}

void BM_CheckTimetable(benchmark::State& state) {
  const LargeSchool& s = largeSchool();
  size_t findings = 0;
  for (auto _ : state) {
    auto result = checkTimetable(s.doc, s.placements);
    findings = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["placements"] = static_cast<double>(s.placements.size());
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckTimetable)->Unit(benchmark::kMicrosecond);

// range(0): 1 for the scattered timetable, full of clashes.
void BM_TargetMapPlacedBlock(benchmark::State& state) {
  const LargeSchool& s = largeSchool();
  const auto placements = state.range(0) ? bench::scatteredPlacements(s) : s.placements;
  DragItem item{placementKey(placements[0]), "", 0};
  const int days[] = {0, 1, 2, 3, 4};
  size_t accepted = 0;
  for (auto _ : state) {
    auto map = targetMap(s.doc, placements, item, days, kPeriods);
    accepted = std::count_if(map.begin(), map.end(), [](const TargetVerdict& v) { return v.ok; });
    benchmark::DoNotOptimize(map);
  }
  state.counters["accepted"] = static_cast<double>(accepted);
  state.counters["findings"] = static_cast<double>(checkTimetable(s.doc, placements).size());
}
BENCHMARK(BM_TargetMapPlacedBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TargetMapPendingBlock(benchmark::State& state) {
  const LargeSchool& s = largeSchool();
  auto missing = missingBlocks(s.doc, s.placements);
  if (missing.empty()) {
    state.SkipWithError("no missing block");
    return;
  }
  DragItem item{std::nullopt, missing[0].lessonId, missing[0].blockLength};
  const int days[] = {0, 1, 2, 3, 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(targetMap(s.doc, s.placements, item, days, kPeriods));
  }
  state.counters["missing"] = static_cast<double>(missing.size());
}
BENCHMARK(BM_TargetMapPendingBlock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvara

BENCHMARK_MAIN();
