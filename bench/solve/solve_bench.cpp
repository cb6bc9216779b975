// From "Gerar horário" to the stored timetable, on the bench schools with a 10 s limit: the
// engine's own seconds against the time our side adds (problem text, runner, intake and checker,
// store update, the panel's view). Figures, not a test.
//
// Usage: solve_bench BENCH_DIR OUT_DIR [SCHOOL...]
// Writes each engine result to OUT_DIR/NAME.result.json for wasm_run.mjs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine_contract/engine_result.h"
#include "core/model/document_format.h"
#include "core/store/document_store.h"
#include "core/timetable/problem.h"
#include "core/timetable/run_intake.h"
#include "core/views/run_panel.h"
#include "runner/run_solver.h"

namespace fs = std::filesystem;
using namespace calvara;

namespace {

// Returns the median, which one slow run cannot pull up: with 7 runs, the fourth smallest time.
// The body runs that many times, so it must bear repeating, and runs must be at least 1.
double millisOf(const std::function<void()>& body, int runs = 7) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    body();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A file that cannot be opened gives an empty string, which is left to readDocument to judge.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Uso: solve_bench BENCH_DIR OUT_DIR [ESCOLA...]\n");
    return 2;
  }
  const fs::path benchDir = argv[1], outDir = argv[2];
  fs::create_directories(outDir);
  // The engine and the echo program are looked for beside this executable, so the working
  // directory does not matter.
  const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path engine = self / kEngineProgramName;
  const fs::path echo = self / "bench_echo_engine";
  std::vector<std::string> names;
  for (int i = 3; i < argc; ++i) names.push_back(argv[i]);
  if (names.empty()) {
    for (const auto& e : fs::directory_iterator(benchDir)) {
      if (e.path().extension() == ".horario") names.push_back(e.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
    std::sort(names.begin(), names.end());
  }

  std::printf("%-26s %6s %8s %8s %8s %8s %8s %8s %8s %9s\n", "school", "lessons", "engine_s",
              "run_s", "problem", "runner", "intake", "update", "view", "ours_ms");
  // A school that cannot be read, solved or taken in is named on stderr and skipped; the others
  // still run and the exit code stays 0.
  for (const std::string& name : names) {
    Result<SchoolDocument> read = readDocument(readText(benchDir / (name + ".horario")));
    if (!read) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), read.error().c_str());
      continue;
    }
    SchoolDocument doc = std::move(read).value();
    // Replaces the limit saved in the file. It must come before the store opens the document,
    // because the problem text is built from the store's document.
    doc.rules.timeLimit = 10;
    DocumentStore store;
    store.open(doc, "/escola.horario");

    std::string problem;
    const double problemMs =
        millisOf([&] { problem = writeEngineProblem(buildProblem(*store.doc())); });

    SolverState state;
    const auto runStart = std::chrono::steady_clock::now();
    // Run once, not through millisOf, since each run may last up to the time limit. The time
    // around it covers the engine and the runner together.
    Result<std::string> result =
        runSolver(state, problem, {outDir / "runs", findEngine(engine), {}});
    const double runSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    if (!result) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), result.error().c_str());
      continue;
    }
    const fs::path resultFile = outDir / (name + ".result.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // echo engine opens it below.
    std::ofstream(resultFile, std::ios::binary) << *result;
    const Result<EngineResult> parsed = readEngineResult(*result);
    // -1 in the table means that the result could not be parsed or gives no seconds; the school is
    // still measured.
    const double engineSeconds =
        parsed && parsed->stats && parsed->stats->seconds ? *parsed->stats->seconds : -1;

    // The runner alone: files, process start, progress, result read, clean-up.
    const double runnerMs = millisOf([&] {
      Result<std::string> echoed =
          runSolver(state, resultFile.string(), {outDir / "runs", findEngine(echo), [](auto&) {}});
      if (!echoed || echoed->size() != result->size()) std::abort();
    });

    RunIntake intake;
    const double intakeMs = millisOf([&] { intake = intakeRunResult(doc, *result); });
    // Must come before the update below, which dereferences intake.timetable.
    if (!intake.accepted()) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), intake.notice.message.c_str());
      continue;
    }
    const double updateMs = millisOf(
        [&] { store.update([&](SchoolDocument& d) { d.timetable = *intake.timetable; }); });
    nlohmann::json view;
    // Comes after the update, so the view is made from the document that holds the new timetable.
    const double viewMs = millisOf([&] { view = runPanelView(store.doc()); });

    // The first two times are in seconds, the rest in milliseconds. The last column adds the five
    // medians and leaves out the engine's run: 2, 30, 5, 1 and 1 ms print as 39.0.
    std::printf("%-26s %6zu %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %9.1f\n", name.c_str(),
                doc.lessons.get().size(), engineSeconds, runSeconds, problemMs, runnerMs, intakeMs,
                updateMs, viewMs, problemMs + runnerMs + intakeMs + updateMs + viewMs);
  }
  return 0;
}
