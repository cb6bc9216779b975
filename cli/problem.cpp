#include "core/timetable/problem.h"

#include <iostream>

#include "commands.h"
#include "files.h"

namespace calvara::cli {

int problem(const Args& args) {
  bool keepLocked = args.size() == 2 && args[1] == "--keep-locked";
  if (args.size() != 1 && !keepLocked) {
    std::cerr << "Uso: calvara-cli problem FICHEIRO [--keep-locked]\n";
    return 2;
  }
  auto doc = readSchoolFile(args[0]);
  if (!doc) {
    std::cerr << doc.error() << "\n";
    return 1;
  }
  // The exact problem text, without a final line break, as the engine receives it.
  std::cout << writeEngineProblem(buildProblem(*doc, {.keepLocked = keepLocked}));
  return 0;
}

}  // namespace calvara::cli
