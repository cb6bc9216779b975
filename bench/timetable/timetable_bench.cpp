// Speed of the timetable checker and of the per-cell verdicts of a drag, on the large school
// (bench/generated_school) and its clash-free timetable.
#include <benchmark/benchmark.h>

#include "bench/generated_school/generated_school.h"
#include "core/timetable/checker.h"
#include "core/timetable/editing.h"

namespace calvara {
namespace {

using bench::kSchoolPeriods;

// The static is built on the first call and shared by the benchmarks. They call this before their
// timing loops, so building the school is not measured.
const SchoolDocument& largeSchool() {
  static const SchoolDocument school = bench::largeSchool();
  return school;
}

// The timetable must be present, since it is dereferenced unchecked. The span owns nothing and is
// valid only while the placements it views live.
std::span<const Placement> placementsOf(const SchoolDocument& doc) {
  return doc.timetable->placements.get();
}

void BM_CheckTimetable(benchmark::State& state) {
  const SchoolDocument& doc = largeSchool();
  const auto placements = placementsOf(doc);
  size_t findings = 0;
  for (auto _ : state) {
    auto result = checkTimetable(doc, placements);
    // Copied out on each round because the result dies with the loop body, while the counter is
    // set after it.
    findings = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["placements"] = static_cast<double>(placements.size());
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckTimetable)->Unit(benchmark::kMicrosecond);

// range(0): 1 for the scattered timetable, full of clashes.
void BM_TargetMapPlacedBlock(benchmark::State& state) {
  const SchoolDocument& doc = largeSchool();
  const std::vector<Placement> placements =
      state.range(0) ? bench::scatteredPlacements(doc) : doc.timetable->placements.get();
  // A block already placed is named by its key, with lesson and length left blank; the pending
  // benchmark below does the reverse.
  DragItem item{placementKey(placements[0]), "", 0};
  const int days[] = {0, 1, 2, 3, 4};
  size_t accepted = 0;
  for (auto _ : state) {
    auto map = targetMap(doc, placements, item, days, kSchoolPeriods);
    accepted = std::count_if(map.begin(), map.end(), [](const TargetVerdict& v) { return v.ok; });
    benchmark::DoNotOptimize(map);
  }
  state.counters["accepted"] = static_cast<double>(accepted);
  // This extra check runs after the loop, so it adds nothing to the measured time.
  state.counters["findings"] = static_cast<double>(checkTimetable(doc, placements).size());
}
BENCHMARK(BM_TargetMapPlacedBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TargetMapPendingBlock(benchmark::State& state) {
  const SchoolDocument& doc = largeSchool();
  const auto placements = placementsOf(doc);
  auto missing = missingBlocks(doc, placements);
  // Without this return, missing[0] below would read past the end of an empty list.
  if (missing.empty()) {
    state.SkipWithError("no missing block");
    return;
  }
  DragItem item{std::nullopt, missing[0].lessonId, missing[0].blockLength};
  const int days[] = {0, 1, 2, 3, 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(targetMap(doc, placements, item, days, kSchoolPeriods));
  }
  state.counters["missing"] = static_cast<double>(missing.size());
}
BENCHMARK(BM_TargetMapPendingBlock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvara

BENCHMARK_MAIN();
