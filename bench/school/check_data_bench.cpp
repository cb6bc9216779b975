// checkData and the navigation badges on the large school (bench/generated_school), whose repeated
// teacher codes and lessons without a teacher give the checks findings to report; and the
// counting checks (the engine's bounds) on the same school.
#include <benchmark/benchmark.h>

#include "bench/generated_school/generated_school.h"
#include "core/model/check_data.h"
#include "core/timetable/counting_check.h"

namespace calvara {
namespace {

using bench::largeSchool;

void BM_CheckData(benchmark::State& state) {
  SchoolDocument doc = largeSchool();
  size_t findings = 0;
  for (auto _ : state) {
    auto issues = checkData(doc);
    findings = issues.size();
    benchmark::DoNotOptimize(issues);
  }
  state.counters["classes"] = static_cast<double>(doc.classes.size());
  state.counters["lessons"] = static_cast<double>(doc.lessons.size());
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckData)->Unit(benchmark::kMillisecond);

void BM_CheckDataAndBadges(benchmark::State& state) {
  SchoolDocument doc = largeSchool();
  for (auto _ : state) {
    auto issues = checkData(doc);
    auto badges = navigationBadges(issues);
    benchmark::DoNotOptimize(badges);
  }
}
BENCHMARK(BM_CheckDataAndBadges)->Unit(benchmark::kMillisecond);

void BM_CountingIssues(benchmark::State& state) {
  SchoolDocument doc = largeSchool();
  size_t findings = 0;
  for (auto _ : state) {
    auto issues = countingIssues(doc);
    findings = issues.size();
    benchmark::DoNotOptimize(issues);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CountingIssues)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvara
