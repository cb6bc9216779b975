// calvara-solver: reads a problem file, writes a result file, reports progress on stderr.
// Usage: calvara-solver --input P --output R --stop-file S (--help prints it)
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "disk/safe_write.h"
#include "engine/memory_ceiling.h"
#include "engine/read_problem.h"
#include "engine/run_control.h"
#include "engine/solver.h"

namespace {

using calvara::EngineResult;

// Through the one safe write, so that a reader never sees half a result; written in pieces, so
// that a large result is never held whole.
bool writeResult(const std::string& path, const EngineResult& result) {
  return calvara::writeFileSafely(
             path,
             [&](const calvara::PieceSink& sink) { calvara::writeEngineResult(result, sink); })
      .ok();
}

constexpr const char* kUsage = "uso: calvara-solver --input P --output R --stop-file S";

int run(int argc, char** argv) {
  namespace engine = calvara::engine;
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage << "\n"
              << "Lê o problema P e escreve o resultado R; termina mais cedo quando o ficheiro S "
                 "aparece. O progresso sai na saída de erros, um objecto JSON por linha.\n";
    return 0;
  }
  if (argc != 7 || std::string(argv[1]) != "--input" || std::string(argv[3]) != "--output" ||
      std::string(argv[5]) != "--stop-file") {
    std::cerr << "{\"error\":\"" << kUsage << "\"}\n";
    return 2;
  }
  const std::string input = argv[2], output = argv[4], stopFile = argv[6];
  engine::RunControl control(stopFile);
  engine::SolveOptions options;
  options.memoryCeiling = engine::memoryCeiling();
  options.memoryInUse = engine::memoryInUse;
  // A progress reader that went away costs the progress, never the run.
  options.progress = [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
  };
  // The problem and what the run built stay until the process ends: freeing hundreds of
  // megabytes of a large school takes longer than writing its result.
  std::optional<calvara::Result<calvara::EngineProblem>> problem;
  std::optional<engine::Run> solving;
  EngineResult result;
  try {
    problem.emplace(engine::readProblemFile(input, control));
    if (!*problem) {
      result = control.stopRequested()
                   ? engine::errorResult("O cálculo foi parado antes de o problema estar lido.",
                                         true, control.elapsed())
                   : engine::errorResult(problem->error(), false, control.elapsed());
    } else {
      solving.emplace(problem->value(), options, control);
      result = solving->solve();
    }
  } catch (const std::bad_alloc&) {
    result = engine::errorResult(engine::kOutOfMemory, false, control.elapsed());
  }
  bool written = false;
  try {
    options.progress(
        nlohmann::json{{"stage", "write"}, {"seconds", std::round(control.elapsed() * 1000) / 1000}}
            .dump());
    written = writeResult(output, result);
  } catch (const std::bad_alloc&) {
    // No room for the answer: everything else goes, and the answer says why.
    solving.reset();
    problem.reset();
    result = engine::errorResult(engine::kOutOfMemory, false, control.elapsed());
    written = writeResult(output, result);
  }
  // The runner reads the result only after the engine has ended, so it must be whole on disk.
  if (!written) {
    std::cerr << "{\"error\":\"não foi possível escrever o resultado\"}\n";
    return 1;
  }
  std::fflush(stderr);
  std::_Exit(result.status == "error" ? 3 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  calvara::engine::setMemoryCeiling(calvara::engine::defaultMemoryCeiling());
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "{\"error\":\"" << e.what() << "\"}\n";
    return 1;
  }
}
