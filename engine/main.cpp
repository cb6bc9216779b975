// calvara-solver: reads a problem file, writes a result file, reports progress on stderr.
// Usage: calvara-solver --input P --output R --stop-file S
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "backend/disk/safe_write.h"
#include "backend/disk/whole_file.h"
#include "engine/solver.h"

namespace {

using calvara::EngineResult;

// Far above any school's problem; a larger file is refused before it is read.
constexpr std::uintmax_t kMaxProblemBytes = 64 * 1024 * 1024;

int run(int argc, char** argv) {
  if (argc != 7 || std::string(argv[1]) != "--input" || std::string(argv[3]) != "--output" ||
      std::string(argv[5]) != "--stop-file") {
    std::cerr << "{\"error\":\"uso: calvara-solver --input P --output R --stop-file S\"}\n";
    return 2;
  }
  const std::string input = argv[2], output = argv[4], stopFile = argv[6];
  EngineResult result;
  const calvara::Result<std::string> text = calvara::readRegularFile(input, kMaxProblemBytes);
  if (!text) {
    result = calvara::engine::errorResult("Não foi possível ler o ficheiro do problema: " +
                                          text.error());
  } else {
    auto problem = calvara::readEngineProblem(*text);
    if (!problem) {
      result = calvara::engine::errorResult(problem.error());
    } else {
      calvara::engine::SolveOptions options;
      options.stopFile = stopFile;
      options.progress = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stderr);
        std::fflush(stderr);
      };
      result = calvara::engine::solve(problem.value(), options);
    }
  }
  // The runner reads the result only after the engine has ended, so it must be whole on disk.
  if (!calvara::writeFileSafely(output, calvara::writeEngineResult(result))) {
    std::cerr << "{\"error\":\"não foi possível escrever o resultado\"}\n";
    return 1;
  }
  return result.status == "error" ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "{\"error\":\"" << e.what() << "\"}\n";
    return 1;
  }
}
