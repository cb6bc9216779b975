// Build and render of the sheets of the large generated school (90 classes, a full timetable):
// every class sheet as PDF and as XLSX, and the general board on A3.
#include <benchmark/benchmark.h>

#include "bench/generated_school/generated_school.h"
#include "core/export/builders.h"
#include "render/pdf.h"
#include "render/xlsx.h"

namespace calvara {
namespace {

// A function-local static: the school is generated at the first call and each later call returns
// the same object, so the benchmarks of one run all measure the same data.
const SchoolDocument& school() {
  static const SchoolDocument s = bench::largeSchool();
  return s;
}

// Needs a school with a timetable, since the optional is read without a check; largeSchool()
// leaves one set.
SheetBatch build(ExportKind kind, const PrintOptions& options = {}) {
  return buildBatch(school(), school().timetable->placements.get(), {.kind = kind}, options);
}

// Builds without rendering. The PDF and XLSX benchmarks below repeat this build inside their
// loops, so their times hold build plus render, and this figure tells how much of them is the
// build.
void BM_BuildClassSheets(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(build(ExportKind::kTurmas));
}
BENCHMARK(BM_BuildClassSheets)->Unit(benchmark::kMillisecond);

void BM_ClassSheetsPdf(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    const SheetBatch batch = build(ExportKind::kTurmas);
    auto pdf = makePdf(school().school, batch.sheets, {}, "01/02/2025");
    // A failed render does not stop the benchmark: it leaves 0 here, so a "bytes" counter of 0
    // means that the last iteration produced no file.
    bytes = pdf ? pdf->size() : 0;
    state.counters["sheets"] = static_cast<double>(batch.sheets.size());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ClassSheetsPdf)->Unit(benchmark::kMillisecond);

void BM_ClassSheetsXlsx(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    const SheetBatch batch = build(ExportKind::kTurmas);
    auto xlsx = makeXlsx(school().school, batch.sheets, {});
    bytes = xlsx ? xlsx->size() : 0;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ClassSheetsXlsx)->Unit(benchmark::kMillisecond);

void BM_BoardA3Pdf(benchmark::State& state) {
  for (auto _ : state) {
    const SheetBatch batch = build(ExportKind::kGeral, {.paper = Paper::kA3});
    // No counter reads this result, so DoNotOptimize is what keeps the render from being dropped
    // as unused.
    benchmark::DoNotOptimize(makePdf(school().school, batch.sheets, {}, "01/02/2025"));
  }
}
BENCHMARK(BM_BoardA3Pdf)->Unit(benchmark::kMillisecond);

void BM_BoardA3Xlsx(benchmark::State& state) {
  for (auto _ : state) {
    const SheetBatch batch = build(ExportKind::kGeral, {.paper = Paper::kA3});
    benchmark::DoNotOptimize(makeXlsx(school().school, batch.sheets, {}));
  }
}
BENCHMARK(BM_BoardA3Xlsx)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvara

BENCHMARK_MAIN();
