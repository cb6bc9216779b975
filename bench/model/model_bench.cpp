// Reading and writing a large school's file, and the memory of a full undo history.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/generated_school/generated_school.h"
#include "core/model/document_format.h"
#include "core/store/document_store.h"

namespace calvara::bench {
namespace {

// Generated and written once, at the first call; the benchmarks below share this text.
const std::string& largeSchoolText() {
  static const std::string text = writeDocument(largeSchool());
  return text;
}

// Reads the document again only to count its parts. Called after the timing loop, so this costs
// the measured time nothing.
void setSizeCounters(benchmark::State& state) {
  const SchoolDocument doc = readDocument(largeSchoolText()).value();
  state.counters["classes"] = static_cast<double>(doc.classes.size());
  state.counters["lessons"] = static_cast<double>(doc.lessons.size());
  state.counters["placements"] = static_cast<double>(doc.timetable->placements.size());
  state.counters["fileKB"] = static_cast<double>(largeSchoolText().size()) / 1024;
}

void BM_ReadDocument(benchmark::State& state) {
  const std::string& text = largeSchoolText();
  for (auto _ : state) {
    auto doc = readDocument(text);
    benchmark::DoNotOptimize(doc);
  }
  setSizeCounters(state);
  // Iterations times the size of the text lets the library report a rate in bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State& state) {
  // Read before the loop, so that only the writing is timed.
  const SchoolDocument doc = readDocument(largeSchoolText()).value();
  for (auto _ : state) {
    std::string text = writeDocument(doc);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * largeSchoolText().size()));
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

// The allocator's own count of bytes in use, not tied to one object, so only the difference
// between two readings means something.
size_t heapInUse() { return mallinfo2().uordblks; }

// 100 edits alternating a teacher assignment (copies the lesson list) and a move on the board
// (copies the placement list): the heap the store holds afterwards, against one whole document.
void BM_UndoHistoryMemory(benchmark::State& state) {
  // Each iteration overwrites both figures, so the counters show the last one. By then the shared
  // text already exists when the first reading is taken, and is not counted as part of the store.
  double historyMB = 0, documentMB = 0;
  for (auto _ : state) {
    size_t before = heapInUse();
    DocumentStore store;
    store.open(readDocument(largeSchoolText()).value(), "/escola.horario");
    // Taken before the first edit: the store with a single version.
    documentMB = static_cast<double>(heapInUse() - before) / 1e6;
    for (int i = 0; i < 100; ++i) {
      store.update([i](SchoolDocument& d) {
        if (i % 2 == 0) {
          d.lessons.edit()[static_cast<size_t>(i)].teacherId.reset();
        } else {
          // Odd i only: i = 1 sets day 0, i = 3 day 1 and i = 11 day 0 again. The school needs at
          // least 100 placements, and 99 lessons for the even edits.
          d.timetable->placements.edit()[static_cast<size_t>(i)].day = (i / 2) % 5;
        }
      });
    }
    // Measured from the same start as documentMB, so it includes the document; the difference
    // between the two is what the 100 edits added.
    historyMB = static_cast<double>(heapInUse() - before) / 1e6;
    benchmark::DoNotOptimize(store);
  }
  state.counters["documentMB"] = documentMB;
  state.counters["storeWith100VersionsMB"] = historyMB;
}
BENCHMARK(BM_UndoHistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace calvara::bench

BENCHMARK_MAIN();
