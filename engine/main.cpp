// calvara-solver: reads a problem file, writes a result file, reports progress on stderr.
// Usage: calvara-solver --input P --output R --stop-file S
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/solver.h"

namespace {

using calvara::EngineResult;

bool writeAtomically(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

int run(int argc, char** argv) {
  if (argc != 7 || std::string(argv[1]) != "--input" || std::string(argv[3]) != "--output" ||
      std::string(argv[5]) != "--stop-file") {
    std::cerr << "{\"error\":\"uso: calvara-solver --input P --output R --stop-file S\"}\n";
    return 2;
  }
  const std::string input = argv[2], output = argv[4], stopFile = argv[6];
  EngineResult result;
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    result = calvara::engine::errorResult("Não foi possível ler o ficheiro do problema.");
  } else {
    std::stringstream buf;
    buf << in.rdbuf();
    auto problem = calvara::readEngineProblem(buf.str());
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
  if (!writeAtomically(output, calvara::writeEngineResult(result))) {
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
