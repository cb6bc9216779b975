#include <iostream>

#include "commands.h"
#include "core/timetable/problem.h"
#include "files.h"

namespace calvara::cli {

int signature(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "Uso: calvara-cli signature FICHEIRO\n";
    return 2;
  }
  auto doc = readSchoolFile(args[0]);
  if (!doc) {
    std::cerr << doc.error() << "\n";
    return 1;
  }
  std::cout << computeDataSignature(*doc) << "\n";
  return 0;
}

}  // namespace calvara::cli
